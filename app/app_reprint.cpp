// "按编号重印…": the worksheet and answer card of a coded sheet made again from its 编号 (in
// the user's gradebook) or the pasted text of its QR code, through the command line's
// --from-code, into a chosen folder.

#include "app/math_practice_app.hpp"
#include "commands/file_paths.hpp"
#include "commands/reprint_command.hpp"

#include <string>

namespace mathpractice {

void MathPracticeApp::reprint_by_code() {
    const std::string typed =
        dialogs_.ask_text("按编号重印", "练习题页脚的编号（9 位），或扫描二维码得到的整段文字：");
    if (typed.find_first_not_of(" \t\r\n") == std::string::npos) return;
    dialogs_.use_folder(DialogPlace::output);
    const std::string folder = dialogs_.ask_folder("选择保存练习题和答案卡的文件夹");
    if (folder.empty()) return;
    dialogs_.show_message(reprint_into_folder(typed, gradebook_file_, path_from_utf8(folder),
                                              clock_.local_now(), *pdf_generator));
}

}  // namespace mathpractice
