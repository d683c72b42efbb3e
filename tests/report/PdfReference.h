// A PDF judged against a reference of its words and their places (tests/report/reference), within
// half a millimetre. TESVOR_UPDATE_REFERENCES=1 lets a test rewrite a reference, which is then read
// and judged before it is kept.
#pragma once

#include "PdfText.h"

// One line per page ("page 1 240x80"), then one per word: page, x, y (mm) and text.
QString referenceText(const PdfText& pdf);
// The first difference from the reference file, or the empty text when they agree.
QString differenceFromReference(const PdfText& pdf, const QString& referencePath);
