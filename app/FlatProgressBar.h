#pragma once

#include <QProgressBar>

namespace sorlent {

/// A progress bar drawn as a plain frame with its done part filled in the highlight colour. A long load
/// repaints its bar at once dozens of times; the desktop style's bar draws animated stripes whose fills the
/// painter hands to worker threads, and waiting for them cost the load more than the drawing itself.
class FlatProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit FlatProgressBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sorlent
