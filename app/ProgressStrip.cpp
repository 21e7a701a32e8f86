#include "app/ProgressStrip.h"

namespace sorlent {

ProgressStrip::ProgressStrip(QWidget* parent)
    : FlatProgressBar(parent)
{
    setRange(0, ProgressStepper::Maximum);
    setValue(0);
    setTextVisible(false);
    // The bar shows no text, so screen readers need its name.
    setAccessibleName(QStringLiteral("Progress"));
}

void ProgressStrip::Waiting(std::int32_t Percent)
{
    setValue(stepper_.Waiting(Percent));
    repaint();
}

void ProgressStrip::DoneWaiting()
{
    setValue(ProgressStepper::Maximum);
    repaint();
    stepper_.DoneWaiting();
    setValue(stepper_.Value());
    repaint();
}

} // namespace sorlent
