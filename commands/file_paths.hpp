#pragma once
// The program's UTF-8 texts as file-system paths and back (path_from_utf8, path_to_utf8), for
// the window and the command line, which name their files through the commands.

#include "documents/utf8_path.hpp"
