/*
 * Creates a push button owned by `parent`, given the control name as its object name and fixed at
 * the dialog button size converted from twips by Twips.
 */
#include "controls/DialogButton.h"

#include "app/Twips.h"

namespace sorlent {

namespace {

constexpr int ButtonWidth = 1830;
constexpr int ButtonHeight = 405;

} // namespace

QPushButton* DialogButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(Twips(ButtonWidth), Twips(ButtonHeight));
    return button;
}

} // namespace sorlent
