// How big the preview opens and what its zoom box accepts, apart from the window.
#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace PreviewFit {

// The zoom range of the preview, in percent of the paper's real size.
inline constexpr int MinPercent = 10;
inline constexpr int MaxPercent = 800;

// The zoom typed into the zoom box: a whole number of percent with or without "%", full-width
// digits and blanks allowed ("150", "１５０％", " 80 % "), held to the range. nullopt when it is
// not such a number.
std::optional<int> parsePercent(const QString& typed);
// The zoom as the box shows it: "125%".
QString percentText(double zoom);

// The window size that shows a page of `page` pixels whole beside `chrome` (the toolbar, status
// bar, frames and scroll bars), at least `minimum` (the toolbar's own width), and never larger
// than `available`; where the screen is too small the page scrolls.
QSize windowSize(const QSize& page, const QSize& chrome, const QSize& minimum, const QSize& available);

} // namespace PreviewFit
