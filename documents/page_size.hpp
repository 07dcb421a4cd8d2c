#pragma once
// The size of a document's pages.

namespace mathpractice {

struct PageSize {
    double width;   // points
    double height;  // points
};

}  // namespace mathpractice
