/*
 * Sets up a shown editor window whose record form is a RecordFormController joined to a
 * RecordFormPane, so pane tests can add form entries, draw them and look at the Qt controls that
 * result. The constructor builds the controller from the shared state and a context that points at
 * the window's current file. It hands the pane to the controller, hands the controller to the
 * window, and keeps raw pointers to both. Add fills in an entry aimed at NPC_.NAME.ID, and
 * Controls finds named widgets under the edit pane and sorts them by their height in the rows
 * widget.
 */
#pragma once

#include "editor/form/RecordFormController.h"
#include "editor/form/RecordFormPane.h"
#include "editor/tree/EditorWindowFixture.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {

using enum FormEntryKind;

/// The editor window, shown, with the record form's rows in its pane and a plug-in as its shown file.
class FormPaneTest : public EditorWindowTest
{
protected:
    FormPaneTest()
    {
        // Tests that need the clipboard-only behaviour set this flag back to true before drawing.
        state_.CurrentFileIsClipboard = false;
        window_->CurrentFile = files_->Add("/data/Plugin.esp");
        RecordFormContext context;
        // The context holds the address of the window's CurrentFile member, not the file itself,
        // so a test that later replaces or clears window_->CurrentFile changes what the form sees.
        context.ShownFile = &window_->CurrentFile;
        auto form = std::make_unique<RecordFormController>(state_, std::move(context));
        // Raw pointers are taken before the unique_ptrs are moved away, because ownership passes
        // to the form (pane) and to the window (form).
        controller_ = form.get();
        auto pane = std::make_unique<RecordFormPane>(*window_, *form);
        pane_ = pane.get();
        form->SetView(std::move(pane));
        window_->SetRecordForm(std::move(form));
        // Showing, resizing and processing events first lets later geometry and isVisible checks
        // run against a laid-out window.
        window_->show();
        window_->resize(800, 600);
        QApplication::processEvents();
    }

    // Every entry gets the same NPC_.NAME.ID target, which progress messages quote. The entry is
    // returned by reference so callers can set more fields on the stored entry.
    esLLFormEntry& Add(FormEntryKind kind, const std::string& caption = {}, std::int32_t group = 0)
    {
        auto entry = controller_->FormEntries.Add();
        entry->FormEntryType = kind;
        entry->Caption = caption;
        entry->GroupNumber = group;
        entry->RecordType = "NPC_";
        entry->SubrecordType = "NAME";
        entry->PropertyName = "ID";
        return *entry;
    }

    /// The controls of a name in the pane, top to bottom.
    template <class Control> std::vector<Control*> Controls(const char* name) const
    {
        auto found = window_->picEdit()->findChildren<Control*>(QLatin1String(name));
        // stable_sort keeps the findChildren order for controls at the same height.
        std::stable_sort(found.begin(), found.end(),
            [this](const QWidget* a, const QWidget* b) { return Top(a) < Top(b); });
        return { found.begin(), found.end() };
    }
    // Maps the control's origin into the rows widget, so the heights of controls nested in
    // different rows can be compared.
    [[nodiscard]] int Top(const QWidget* control) const { return control->mapTo(Rows(), QPoint(0, 0)).y(); }
    [[nodiscard]] QWidget* Rows() const { return pane_->ScrollArea()->widget(); }
    [[nodiscard]] QScrollBar* VBar() const { return pane_->ScrollArea()->verticalScrollBar(); }

    RecordFormController* controller_ = nullptr;
    RecordFormPane* pane_ = nullptr;
};

} // namespace sorlent::test
