#pragma once
// The window's light flat theme: colours, accent buttons and the widget fonts.

#include <QFont>
#include <QString>

class QApplication;
class QPushButton;

namespace mathpractice {

// The family every text of the window asks for; where it is missing the system substitutes one
// of the fallbacks registered by apply_theme (or its own choice).
inline constexpr const char* window_font_family = "Microsoft YaHei";

// A font of the window family, e.g. window_font(10, true) for a frame caption.
QFont window_font(int point_size, bool bold = false);

enum class Accent { primary, success, info };

// The theme's widget fonts, as the application keeps them.
struct ThemeStyle {
    QFont default_font = window_font(9);
    QFont label = window_font(9);
    QFont frame_caption = window_font(10, true);
    QFont field_heading = window_font(10);
};

// Light flat style sheet with primary, success and info accents (colours after the "cosmo"
// theme) for buttons marked by set_accent.
QString theme_style_sheet();

// Installs the style sheet and the font fallbacks on the application.
void apply_theme(QApplication& application);

// Marks a push button with an accent colour of the theme.
void set_accent(QPushButton& button, Accent accent);
// The accent a button was marked with, as the style sheet names it ("primary", ...), or empty.
QString accent_of(const QPushButton& button);

}  // namespace mathpractice
