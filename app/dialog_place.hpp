#pragma once
// The kinds of file whose folders the file dialogs remember apart.

namespace mathpractice {

enum class DialogPlace {
    output,  // the documents written: PDF files and the folders of class sets
    names,   // class lists
    sheets,  // sheet files
    scans,   // scanned pages to mark
};

}  // namespace mathpractice
