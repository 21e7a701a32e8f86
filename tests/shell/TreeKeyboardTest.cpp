/*
 * Checks keyboard use of the main window's record tree: arrow moves, where the focus goes after an
 * open or a save, the context-menu keys, and F6 or Shift+F6 stepping between the tree, the form
 * and the file bar. The TreeKeyboard fixture writes a plug-in of three GMST records and one BOOK
 * into the data folder, activates the window and opens that file. Each test therefore starts with
 * that file's tree shown. Press sends a key to whichever widget holds the focus at that moment and
 * then runs pending events, so focus and selection updates are done before a check. Several tests
 * count focusChanged or currentChanged signals during key presses and disconnect before checking
 * the counts.
 */
#include "editor/tree/RecordTreeView.h"
#include "shell/SavingFixture.h"
#include "support/QtPrinting.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

/// The program with a plug-in of three game settings and a book opened from disk, its window active, and
/// the keys typed into whatever has the focus.
class TreeKeyboard : public SavingTest
{
protected:
    // The window is made active and waited for before the open, since key clicks go to the focus
    // widget and the focus checks need an active window.
    TreeKeyboard()
    {
        DataFileBuilder builder;
        builder.Header();
        // Three settings records in name order, each with a STRV of "text"; later the form shows
        // "text" for the selected one.
        for (const char* name : { "sAlpha", "sBeta", "sGamma" })
            builder.Record("GMST").SubZ("NAME", name).SubZ("STRV", "text");
        builder.Record("BOOK").SubZ("NAME", "book");
        path_ = builder.Write(dataFiles_ / "Keys.esp");
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        OpenFileList(*window_, { path_ });
        // Lets the events queued by the open run before any test begins.
        QApplication::processEvents();
    }

    [[nodiscard]] RecordTreeView* Tree() const { return Editor().Tree1(); }
    [[nodiscard]] std::string Selected() const
    {
        // Null when nothing is selected; "(none)" is returned then, so a failed check prints
        // readable text.
        const RecordTreeModel::Node* node = Editor().SelectedNode();
        return node ? node->Data.Text : std::string("(none)");
    }
    [[nodiscard]] std::string SelectedKey() const
    {
        const RecordTreeModel::Node* node = Editor().SelectedNode();
        return node ? node->Data.Key : std::string();
    }
    /// The form's text field that shows `text`; none when no field does.
    [[nodiscard]] QLineEdit* FieldShowing(const QString& text) const
    {
        // Searches only the form's line edits named txtTextEntry and returns the first whose text
        // matches exactly.
        for (auto* field : Editor().picEdit()->findChildren<QLineEdit*>(QStringLiteral("txtTextEntry")))
            if (field->text() == text)
                return field;
        return nullptr;
    }
    [[nodiscard]] static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The target is taken at press time, so each key follows wherever the previous key moved
        // the focus.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    /// Opens the game settings with the keys and goes to their first record, as a user does.
    void ToFirstSetting()
    {
        // Down is pressed until the selected node's key is GMST, at most 40 times, so a tree that
        // never gets there ends in the failed assert below instead of looping forever.
        for (int step = 0; step < 40 && SelectedKey() != "GMST"; ++step)
            Press(Qt::Key_Down);
        // The first Right expands the GMST node and the second moves to its first child.
        Press(Qt::Key_Right);
        Press(Qt::Key_Right);
        // An ASSERT in this void helper ends only the helper, and the calling test carries on
        // afterwards.
        ASSERT_EQ(Selected(), "GMST sAlpha");
    }

    std::filesystem::path path_;
};

TEST_F(TreeKeyboard, afterAnOpenTheFirstNodeIsSelectedTheTreeHasTheFocusAndTheArrowsMove)
{
    // The top-level nodes; at least two are needed so that Down has a node to move to.
    const auto& roots = Editor().TreeModel().Root().Children;
    ASSERT_GE(roots.size(), 2U);
    EXPECT_EQ(Selected(), roots.front()->Data.Text);
    EXPECT_EQ(Focused(), Tree());

    Press(Qt::Key_Down);
    EXPECT_EQ(Selected(), roots[1]->Data.Text) << "Down moves from the node selected";
}

TEST_F(TreeKeyboard, aSaveSelectsTheNodeReachedWithTheKeysAgainAndTheTreeKeepsTheFocus)
{
    ToFirstSetting();
    Press(Qt::Key_Down);
    ASSERT_EQ(Selected(), "GMST sBeta");
    // Marks the file changed so the save has something to write.
    files_->Item(path_.string())->MarkChanged();

    (void)AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt);
    QApplication::processEvents();

    // After the save, the same node is selected again and the focus is back in the tree.
    EXPECT_EQ(Selected(), "GMST sBeta");
    EXPECT_EQ(Focused(), Tree());
    Press(Qt::Key_Down);
    EXPECT_EQ(Selected(), "GMST sGamma") << "the arrows go on from it";
}

TEST_F(TreeKeyboard, modifiersAndKeysTheTreeDoesNotUseLeaveTheFocusInTheTree)
{
    ToFirstSetting();
    int focusChanges = 0;
    const auto counting = QObject::connect(
        qApp, &QApplication::focusChanged, [&focusChanges](QWidget*, QWidget*) { ++focusChanges; });
    // Alt alone goes to the menu bar, as everywhere on the desktop.
    for (const int key : { Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta, Qt::Key_F2 }) {
        // Each key the tree has no use for is pressed once, and the focus must still be on the
        // tree after each one.
        Press(key);
        EXPECT_EQ(Focused(), Tree()) << QKeySequence(key).toString().toStdString();
    }
    QObject::disconnect(counting);
    // Counted across all the keys, so a focus that left and came back between two checks also
    // fails.
    EXPECT_EQ(focusChanges, 0);
    EXPECT_EQ(Selected(), "GMST sAlpha");

    Press(Qt::Key_Backtab);
    EXPECT_FALSE(Editor().isAncestorOf(Focused())) << "Shift+Tab leaves the editor window";
}

TEST_F(TreeKeyboard, anArrowMovesTheSelectionOnceWithoutAnyFocusChange)
{
    ToFirstSetting();
    // An edit the form holds when the key comes is written into its record all the same.
    QLineEdit* field = FieldShowing(QStringLiteral("text"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // selectAll makes the typed text replace "text" entirely, so the field then shows "edited".
    field->selectAll();
    QTest::keyClicks(field, "edited");
    // The focus is moved back to the tree in code while the edit is still sitting in the field.
    Tree()->setFocus();

    // Down from sAlpha reaches sBeta and Up returns to sAlpha, so the edited record is left and
    // then shown again.
    for (const auto& [key, reached] :
        { std::pair { Qt::Key_Down, "GMST sBeta" }, std::pair { Qt::Key_Up, "GMST sAlpha" } }) {
        // A screen reader hears the focus move and the tree's current node, once per key.
        int focusChanges = 0;
        std::vector<std::string> currentNodes;
        const auto focusing = QObject::connect(
            qApp, &QApplication::focusChanged, [&focusChanges](QWidget*, QWidget*) { ++focusChanges; });
        // currentChanged passes the new current index; its display text is recorded, so the vector
        // must hold exactly the node reached, once.
        const auto moving = QObject::connect(Tree()->selectionModel(), &QItemSelectionModel::currentChanged,
            [&currentNodes](const QModelIndex& current) {
                currentNodes.push_back(current.data().toString().toStdString());
            });
        Press(key);
        // Disconnected before the checks so that signals from the next round's key are not counted
        // in this one.
        QObject::disconnect(focusing);
        QObject::disconnect(moving);
        EXPECT_EQ(Selected(), reached);
        EXPECT_EQ(focusChanges, 0) << "the focus stays in the tree";
        EXPECT_EQ(currentNodes, std::vector<std::string> { reached });
    }
    // After Up the form shows sAlpha again, and finding "edited" there means the edit left in the
    // field was written when Down was pressed.
    EXPECT_NE(FieldShowing(QStringLiteral("edited")), nullptr) << "the edit went into the record";
}

TEST_F(TreeKeyboard, shiftF10AndTheMenuKeyOpenTheContextMenuAtTheSelectedNode)
{
    ToFirstSetting();
    // The tree's context menu is the menu of the mnuLLEdit command.
    QMenu* menu = Command(CommandId::mnuLLEdit)->menu();
    ASSERT_NE(menu, nullptr);
    // The expected position is the bottom-left corner of the current node's rectangle, in global
    // coordinates.
    const QRect node = Tree()->visualRect(Tree()->currentIndex());
    const QPoint at = Tree()->viewport()->mapToGlobal(node.bottomLeft());
    for (const auto& [key, modifiers] :
        { std::pair { Qt::Key_F10, Qt::ShiftModifier }, std::pair { Qt::Key_Menu, Qt::NoModifier } }) {
        Press(key, modifiers);
        ASSERT_TRUE(menu->isVisible()) << QKeySequence(key | modifiers).toString().toStdString();
        // The menu starts at the node's left edge, moved up only as far as the screen needs.
        EXPECT_LE(std::abs(menu->x() - at.x()), 2);
        EXPECT_LE(std::abs(menu->y() - at.y()), menu->height()) << "the menu opens at the node";
        // Escape closes the menu, and the focus is expected back on the tree before the next key
        // is tried.
        QTest::keyClick(menu, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(Focused(), Tree());
    }
}

TEST_F(TreeKeyboard, f6StepsFromTheTreeToTheFormToTheFileBarAndShiftF6GoesBack)
{
    ToFirstSetting();
    // F6 goes round three stops in turn: the form, then the file bar, then the tree.
    Press(Qt::Key_F6);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_TRUE(Editor().picEdit()->isAncestorOf(Focused())) << "F6 goes to the form's first field";
    EXPECT_EQ(Focused()->objectName(), QLatin1String("txtTextEntry"));
    Press(Qt::Key_F6);
    // The file bar's pressed button is the one for the file the tree shows.
    EXPECT_EQ(Focused(), window_->FileButtons()->Pressed()) << "then to the file of the tree";
    Press(Qt::Key_F6);
    EXPECT_EQ(Focused(), Tree()) << "and round to the tree";

    // F6 followed by two Tabs puts the focus on a later control inside the form, so Shift+F6 is
    // checked from somewhere other than the first field.
    Press(Qt::Key_F6);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_TRUE(Editor().picEdit()->isAncestorOf(Focused()));
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), Tree()) << "one key from anywhere in the form back to the tree";
    // Moving the focus around leaves the selected node unchanged.
    EXPECT_EQ(Selected(), "GMST sAlpha");
}

TEST_F(TreeKeyboard, afterFileOpenTheWindowIsActiveTheTreeHasTheFocusAndF6AndTabMove)
{
    ToFirstSetting();
    // Other.esp holds a single setting, so opening it shows a different tree.
    DataFileBuilder builder;
    builder.Header().Record("GMST").SubZ("NAME", "sOther").SubZ("STRV", "text");
    const auto other = builder.Write(dataFiles_ / "Other.esp");
    // A file open already is passed over, and the file shown stays so.
    for (const auto& [chosen, what] :
        { std::pair { path_, "the file shown, open already" }, std::pair { other, "another file" } }) {
        SCOPED_TRACE(what);
        // As with a name typed into the dialog: its completion list is still open when the dialog closes,
        // and the window system hands the activation back to the main window before that list goes.
        ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) {
            // Waits until the dialog itself is active before making the popup, so the popup opens
            // over it.
            EXPECT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
            // Parented to the dialog, the menu is destroyed along with it.
            auto* completions = new QMenu(&dialog);
            completions->addAction(QString::fromStdString(chosen.filename().string()));
            completions->popup(dialog.mapToGlobal(QPoint(0, 0)));
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            // The file is chosen while the popup still shows, and activating the main window
            // straight after imitates the window system handing activation back early.
            ChooseFile(dialog, chosen);
            window_->activateWindow();
            QApplication::processEvents();
        });

        // A screen reader names each control of the window the focus stops at.
        std::vector<QString> stops;
        // Only focus stops inside the main window are recorded, by object name; stops in the
        // dialog or its popup are ignored.
        const auto listening
            = QObject::connect(qApp, &QApplication::focusChanged, [this, &stops](QWidget*, QWidget* now) {
                  if (now && now->window() == window_.get())
                      stops.push_back(now->objectName());
              });
        Command(CommandId::mnuFileOpen)->trigger();
        // Acted counts how many times the driver's action ran; exactly one dialog is expected for
        // each open.
        ASSERT_EQ(driver.Acted(), 1);
        QApplication::processEvents();
        QObject::disconnect(listening);
        // For the file that was already open, the current key stays that file's path.
        ASSERT_EQ(state_.CurrentFileKey, chosen.string());

        EXPECT_EQ(QApplication::activeWindow(), window_.get());
        ASSERT_EQ(Focused(), Tree());
        // Only the tree may take the focus, and only once; a stop on any other control of the
        // window before it fails this check.
        EXPECT_EQ(stops, std::vector<QString> { Tree()->objectName() })
            << "the focus goes back to the tree alone, at once";
        const std::string before = Selected();
        Press(Qt::Key_Down);
        EXPECT_NE(Selected(), before) << "the arrows move in the tree";
        Press(Qt::Key_F6);
        EXPECT_TRUE(Editor().picEdit()->isAncestorOf(Focused())) << "F6 goes on to the form";
        Press(Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(Focused(), Tree()) << "and Shift+F6 back";
        // Tab from the tree goes to the form, and Backtab goes back to the tree.
        Press(Qt::Key_Tab);
        EXPECT_TRUE(Editor().picEdit()->isAncestorOf(Focused())) << "Tab leaves the tree for the form";
        Press(Qt::Key_Backtab);
        EXPECT_EQ(Focused(), Tree());
    }
}

TEST_F(TreeKeyboard, fromOutsideEveryPaneF6GoesToTheTreeAndShiftF6ToTheFileBar)
{
    ToFirstSetting();
    // The page tabs are found by object name and serve as a start point outside the panes.
    auto* pageTabs = window_->findChild<QWidget*>(QStringLiteral("EditTab"));
    ASSERT_NE(pageTabs, nullptr);
    QWidget* const fileBar = window_->FileButtons()->Pressed();
    struct Case
    {
        const char* start;
        QWidget* startAt;
        Qt::KeyboardModifiers modifiers;
        QWidget* reached;
    };
    // Each case either clears the focus or puts it on the page tabs, then presses F6 with or
    // without Shift; F6 is expected to reach the tree and Shift+F6 the file bar.
    for (const auto& [start, startAt, modifiers, reached] :
        { Case { "no focus", nullptr, {}, Tree() }, Case { "no focus", nullptr, Qt::ShiftModifier, fileBar },
            Case { "the page tabs", pageTabs, {}, Tree() },
            Case { "the page tabs", pageTabs, Qt::ShiftModifier, fileBar } }) {
        if (startAt)
            startAt->setFocus();
        else if (QWidget* focused = Focused())
            focused->clearFocus();
        ASSERT_EQ(Focused(), startAt) << start;
        Press(Qt::Key_F6, modifiers);
        EXPECT_EQ(Focused(), reached)
            << (modifiers == Qt::ShiftModifier ? "Shift+F6" : "F6") << " from " << start;
    }

    // From the tree reached so, Shift+F6 goes round to the file bar.
    Tree()->clearFocus();
    // F6 from no focus reaches the tree first.
    Press(Qt::Key_F6);
    ASSERT_EQ(Focused(), Tree());
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), fileBar);
}

} // namespace
} // namespace sorlent::test
