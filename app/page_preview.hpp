#pragma once
// "📄 页面预览": the worksheet's or the answer card's pages as they will print, painted by the
// print preview's page painter, one page at a time and zoomed to the width of the pane. Only
// the page shown is laid out as far as it; a sheet of any length shows its first page at once.

#include "app/print/print_sheet.hpp"
#include "documents/page_model.hpp"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <cstddef>
#include <map>
#include <optional>

class QLabel;
class QPaintDevice;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace mathpractice {

class PDFGenerator;

class PagePreview {
  public:
    // Builds the pane as a child of `parent`; `generator` must outlive the preview.
    PagePreview(QWidget& parent, const PDFGenerator& generator);
    ~PagePreview();
    PagePreview(const PagePreview&) = delete;
    PagePreview& operator=(const PagePreview&) = delete;

    // The sheet to show, from its first page; laid out when the pane is seen.
    void show_sheet(PrintJob worksheet, PrintJob card);
    // Lays out and paints the page shown, if the pane is seen and it is not painted yet.
    void refresh();
    // Paints the page shown again at the pane's width.
    void refit();

    // The page shown, from 0; the pages of the document shown, once a layout has gone to its end.
    std::size_t page() const { return page_; }
    std::optional<std::size_t> total() const;
    // The pages handed out by every layout so far, so that tests see how far a layout went.
    std::size_t pages_laid_out() const { return pages_laid_out_; }
    // Paints the page shown on `device`, as large as the page (a PDF writer's page, for tests).
    void paint_page(QPaintDevice& device);
    const QImage& image() const { return image_; }

    QWidget* widget = nullptr;  // the pane, for the tab
    QRadioButton* worksheet_btn = nullptr;
    QRadioButton* card_btn = nullptr;
    QPushButton* previous_btn = nullptr;
    QPushButton* next_btn = nullptr;
    QLabel* page_label = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* canvas = nullptr;

  private:
    const PrintJob* job() const;
    // The laid-out page `index` of the document shown, or nothing past its end.
    const layout::Page* laid_out(std::size_t index);
    void go_to(std::size_t index);
    void show_labels();

    const PDFGenerator& generator_;
    std::optional<PrintJob> jobs_[2];  // worksheet, card
    std::size_t document_ = 0;
    std::size_t page_ = 0;
    std::optional<std::size_t> totals_[2];
    // The few pages laid out last, of the document shown.
    std::map<std::size_t, layout::Page> pages_;
    std::size_t pages_laid_out_ = 0;
    bool painted_ = false;
    QImage image_;
    // Owned by the pane; gone with it when Qt ends the pane first.
    QPointer<QObject> resize_watch_;
};

}  // namespace mathpractice
