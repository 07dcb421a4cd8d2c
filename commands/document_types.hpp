#pragma once
// The records that the window and the command line hand to the commands and get back: the
// question record (Question), one pupil's sheet (Sheet, SheetKind), a sheet of sections with its
// page style (SectionedSheet, PageStyle) and the document builder (PDFGenerator) that the
// commands draw with.

#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet.hpp"
#include "questions/question.hpp"
