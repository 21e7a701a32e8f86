#pragma once

class QAbstractScrollArea;

namespace sorlent {

/// Scrolls a pane vertically, as little as it takes, so that the band of content from `top` to
/// `top` + `height` (content coordinates, pixels) is in view: a band below the view brings its bottom edge
/// to the view's bottom, then a band above the view brings its top edge to the view's top. The scroll bar
/// moves the content at once and never beyond its range; a band in view leaves it where it is.
void ScrollBandIntoView(QAbstractScrollArea& pane, int top, int height);

} // namespace sorlent
