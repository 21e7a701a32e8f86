#include "editor/form/RecordFormPane.h"

#include "app/ApplicationState.h"
#include "app/PaneScrolling.h"
#include "app/Twips.h"
#include "editor/form/FieldBoxes.h"
#include "editor/form/FormRows.h"
#include "editor/form/RecordFormController.h"
#include "editor/tree/CategoryTreeBuild.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace sorlent {

RecordFormPane::RecordFormPane(frmLowLevelEdit& window, RecordFormController& form)
    : window_(window)
    , form_(form)
{
    QWidget* pane = window_.picEdit();
    scroll_ = new QScrollArea(pane);
    scroll_->setObjectName(QStringLiteral("picEditScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setAccessibleName(QStringLiteral("Record form"));

    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("picEditRows"));
    layout_ = new QVBoxLayout(rows_);
    // The rows start 30 twips from the top and left; 90 twips stay free below and right of the last one.
    layout_->setContentsMargins(
        Twips(FormRowLeft), Twips(FormRowLeft), Twips(FormRowsEndMargin), Twips(FormRowsEndMargin));
    layout_->setSpacing(0);
    layout_->addStretch(1);
    scroll_->setWidget(rows_);

    // The pane paints its background picture; the scroll area and the rows leave it visible.
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    rows_->setAutoFillBackground(false);

    if (!pane->layout()) {
        auto* fill = new QVBoxLayout(pane);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    pane->layout()->addWidget(scroll_);

    QObject::connect(
        qApp, &QApplication::focusChanged, rows_, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

RecordFormPane::~RecordFormPane()
{
    delete scroll_.data();
}

void RecordFormPane::SetButtonHandler(std::function<void(FormButton, std::int32_t)> handler)
{
    clicked_ = std::move(handler);
}

void RecordFormPane::SetFieldButtonHandler(std::function<void(FieldButton, std::int32_t)> handler)
{
    fieldClicked_ = std::move(handler);
}

void RecordFormPane::RemoveRows()
{
    // The last item is the stretch that keeps the rows at the top.
    while (layout_->count() > 1) {
        QLayoutItem* item = layout_->takeAt(0);
        delete item->widget();
        delete item;
    }
}

void RecordFormPane::DrawForm(bool ShowProgress)
{
    form_.FormDrawing = true;
    QWidget* pane = window_.picEdit();
    // Hidden, the pane is not repainted for every row; shown again on every way out, with the rows made
    // so far when a row fails.
    const bool hidePane = !form_.KeepEditPaneVisible;
    const AtScopeEnd ended([&] {
        if (hidePane)
            pane->show();
        form_.FormDrawing = false;
    });
    if (hidePane)
        pane->hide();

    RemoveRows();
    const auto file = window_.CurrentFile;
    const ApplicationState& state = window_.State();
    FormRowContext context;
    context.Parent = rows_;
    context.Buttons = { .EnableDelete = state.Options.EnableDelete,
        .SupportFile = file && file->IsSupport,
        .ClipboardFile = state.CurrentFileIsClipboard };
    context.MarkedView = file && file->ShowMarked;
    context.Clicked = clicked_;
    form_.SetBackColours();
    context.Form = &form_;
    context.FormatTemplate = state.FormatTemplate.get();
    context.CaptionColour = form_.BackColours[1];
    context.ListingChildren = form_.ShowChildren;
    context.FieldClicked = fieldClicked_;
    context.Pane = this;

    ProgressCallback* progress = ShowProgress ? window_.Host().Progress() : nullptr;
    const std::int32_t count = form_.FormEntries.Count();
    for (std::int32_t position = 1; position <= count; ++position) {
        esLLFormEntry& entry = *form_.FormEntries.Item(position);
        if (progress)
            progress->Waiting(RoundedPercent(position, count),
                "Adding form entry " + entry.RecordType + "." + entry.SubrecordType + "."
                    + entry.PropertyName);
        if (const FormRowMaker make = FormRowMakerFor(entry.FormEntryType))
            layout_->insertWidget(layout_->count() - 1, make(context, entry, position));
    }

    if (hidePane)
        pane->show();
    ChainTabOrder();
    ResizeEditPane();
    // Every form is shown from its top left.
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->horizontalScrollBar()->setValue(0);
    if (ShowProgress) {
        if (progress)
            progress->DoneWaiting();
        window_.Host().SetStatusText();
    }
    // A clearing draws the form empty on the way to the drawing the pane was kept visible for.
    if (!form_.ClearingForm)
        form_.KeepEditPaneVisible = false;
}

void RecordFormPane::ChainTabOrder()
{
    // Tab from the pane reaches the first field and goes from field to field; the rows' buttons come after
    // the last field, so that they stay reachable by keyboard without standing between the fields.
    QList<QWidget*> fields;
    QList<QWidget*> buttons;
    for (QWidget* control : rows_->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        (qobject_cast<QAbstractButton*>(control) && !control->inherits("QCheckBox") ? buttons : fields)
            .append(control);
    }
    QWidget* last = window_.picEdit();
    for (QWidget* control : fields + buttons) {
        QWidget::setTabOrder(last, control);
        last = control;
    }
}

void RecordFormPane::ResizeEditPane()
{
    if (!rows_)
        return;
    layout_->activate();
    // The scroll area takes the rows' new size from the layout request the change posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void RecordFormPane::FinishEdit()
{
    auto* field = qobject_cast<FieldLineEdit*>(QApplication::focusWidget());
    if (field && rows_ && rows_->isAncestorOf(field))
        field->FinishEdit();
}

void RecordFormPane::ShowEntryData(std::int32_t Position)
{
    if (rows_ && Position >= 1 && Position <= form_.FormEntries.Count())
        ShowFieldData(*rows_, *form_.FormEntries.Item(Position), Position);
}

void RecordFormPane::FocusMoved(QWidget* now)
{
    if (!now || !rows_ || !rows_->isAncestorOf(now))
        return;
    // The focus may be inside a field's control (a byte grid's cells): the control is what is shown.
    for (QWidget* control = now; control && control != rows_; control = control->parentWidget()) {
        if (control->property(ScrollsOnFocusProperty).toBool()) {
            ScrollIntoView(control);
            return;
        }
    }
}

void RecordFormPane::ScrollIntoView(const QWidget* control)
{
    if (!control || !rows_ || !rows_->isAncestorOf(control))
        return;
    ScrollBandIntoView(*scroll_, control->mapTo(rows_.data(), QPoint(0, 0)).y(), control->height());
}

void RecordFormPane::ScrollToTop(int top)
{
    ScrollBandIntoView(*scroll_, top, Twips(FormScrollBand));
}

void RecordFormPane::GridRowChanged(const QWidget* grid, int position)
{
    if (window_.Busy() || form_.FormDrawing || !rows_ || !rows_->isAncestorOf(grid))
        return;
    ScrollToTop(grid->mapTo(rows_.data(), QPoint(0, position)).y());
}

} // namespace sorlent
