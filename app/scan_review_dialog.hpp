#pragma once
// The pages of "📷 扫描批改…" once marked: per page the pupil, the 编号 and the score, every answer
// the reader was unsure of as a row with the crop of its box, what was read and a ✓ and a ✗ for
// the teacher to decide; the pages that could not be marked with the reason. 保存 records the
// decided pages, each in a transaction of its own.

#include "app/user_dialogs.hpp"
#include "commands/scan_review.hpp"

#include <QDialog>

#include <cstddef>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace mathpractice {

class ScanReviewDialog : public QDialog {
  public:
    ScanReviewDialog(ScanReview& review, UserDialogs& dialogs, QWidget* parent = nullptr);

    // The marked pages listed, and the faulty ones with their reason (as shown).
    std::size_t marked_pages() const { return page_boxes_.size(); }
    const std::vector<QLabel*>& fault_labels() const { return fault_labels_; }
    // The ✓ (right) or ✗ button of unsure answer `answer` of the scan's page at `page` of
    // review.pages().
    QAbstractButton* decision_button(std::size_t page, std::size_t answer, bool right) const;
    // Records the decided pages and shows what was recorded; whether every page was.
    bool save();

  private:
    struct Decision {
        std::size_t page;
        std::size_t answer;
        QAbstractButton* right;
        QAbstractButton* wrong;
    };

    QGroupBox* page_box(std::size_t index, QWidget& parent);
    void update_states();

    ScanReview& review_;
    UserDialogs& dialogs_;
    std::vector<QGroupBox*> page_boxes_;
    std::vector<QLabel*> fault_labels_;
    std::vector<Decision> decisions_;
    QLabel* summary_ = nullptr;
};

}  // namespace mathpractice
