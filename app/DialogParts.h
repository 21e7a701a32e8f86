#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QTableWidgetItem;
class QWidget;

namespace sorlent {

/// A word-wrapped label named `name` with a fixed text.
QLabel* Note(const char* name, const char* text, QWidget* parent);

/// A command button named `name`; the caption holds its access key ("&").
QPushButton* Command(const char* name, const char* caption, QWidget* parent);

/// A grid cell that shows `text` and can be selected but not edited.
QTableWidgetItem* ReadOnlyCell(const QString& text);

/// Shows `under` exactly while `cover`, which lies over it, is hidden: what lies under a control is shown
/// only while the control is away, and a hidden text must not be reported to screen readers as showing.
void ShowWhileHidden(QWidget& under, QWidget& cover);

/// Disables a widget for as long as it lives and gives it back the state it had, so that work spanning
/// several steps keeps it disabled throughout and nested steps do not enable it early.
class DisabledWhile
{
public:
    explicit DisabledWhile(QWidget& widget);
    ~DisabledWhile();
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget& widget_;
    bool wasEnabled_;
};

} // namespace sorlent
