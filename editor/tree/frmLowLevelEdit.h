#pragma once

#include "editor/tree/EditorForm.h"
#include "editor/tree/EditorNavigation.h"
#include "editor/tree/TreeNodeRef.h"
#include "editor/tree/esHistory.h"
#include "engine/AutoNew.h"
#include "shell/EditorPage.h"

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QTreeView;

namespace sorlent {

class ApplicationState;
class EditorHost;
class RecordTreeModel;
class esfile;

/// The editor window: the tree `Tree1` of the shown file's categories, records and subrecords on the left,
/// the record form's pane `picEdit` on the right, and the splitter `DragImage` between them. It fills the
/// main window's page area and shows one open file at a time.
///
/// The window is made once. Form_Load and Form_Unload are its two states: each load starts from the
/// designed layout with an empty history; each unload drops the history, the shown file's marks and the
/// tree. Lengths of the layout are in twips (15 to a pixel).
class frmLowLevelEdit final : public QWidget, public EditorPage
{
    Q_OBJECT

public:
    /// Where the splitter stands after each load, and the left edge it must pass to move.
    static constexpr int DesignedSplitterLeft = 4050;
    static constexpr int MinimumSplitterLeft = 1850;
    static constexpr int SplitterWidth = 90;

    /// A window that is not loaded yet; `host` is the main window around it.
    frmLowLevelEdit(ApplicationState& state, std::unique_ptr<EditorHost> host, QWidget* parent = nullptr);
    ~frmLowLevelEdit() override;

    // ---- load and unload ---------------------------------------------------------------------------

    /// Becomes the page that receives the main window's commands, resets the layout, takes the current
    /// file (unless it is a clipboard file) and names it in the caption, and shows it (Showfile).
    void Form_Load();
    /// Packs the open record, disables the commands that need a shown file, drops the file's marks, the
    /// history and every tree node with "Unloading Interface" progress, and hides the window.
    void Form_Unload();
    [[nodiscard]] bool Loaded() const noexcept { return loaded_; }

    // ---- what the main window calls ----------------------------------------------------------------

    /// True while the tree or the record form is being built.
    [[nodiscard]] bool Busy() const override;
    /// Shows the open file named by CurrentFileKey: commits and clears the form, closes the open nodes,
    /// rebuilds the category tree, returns to the file's last category, record and subrecord and builds
    /// the form. False, changing nothing, while the window is busy.
    [[nodiscard]] bool Showfile() override;
    /// Lets go of the shown file: commits the form, empties the tree and the form, removes the file's
    /// history items. The workspace keeps the file; the main window closes it.
    void CloseFile();
    /// Packs the record of the open record node again (unless the file keeps records unpacked) and removes
    /// the child nodes of the last selected node; a failure ends it quietly.
    void CloseOpenNodes();
    /// Fills the main window's page area.
    void ResizeMe();

    // ---- the tree ----------------------------------------------------------------------------------

    /// Rebuilds the tree's top level for CurrentFile: every node goes ("Unloading Tree Node " progress),
    /// then the category nodes come with their counts, sorted by text, without the hidden categories.
    void BuildTree();

    /// Moves the splitter to the window coordinate `X` (twips) when the dragged control is the splitter
    /// and `X` is above MinimumSplitterLeft, and lays out both panes.
    void SplitterDragOver(const QWidget* Source, double X);

    // ---- the window's fields -----------------------------------------------------------------------

    std::shared_ptr<esfile> CurrentFile; ///< the open file shown; none before the first and after CloseFile
    std::string ShownFileKey; ///< its workspace key; written only by Showfile
    std::string SavedCaption; ///< the caption as designed
    bool TreeBuilding = false;
    bool BuildingNodes = false; ///< a category is listing its records; Escape clears it
    TreeNodeRef LastSelectedNode;
    TreeNodeRef OpenRecordNode;
    TreeNodeRef FormNode;
    AutoNew<esHistory> NavHistory; ///< made on first use, dropped at each unload

    /// The record form and the navigation; the bases do nothing until those are built.
    void SetRecordForm(std::unique_ptr<EditorForm> form);
    void SetNavigation(std::unique_ptr<EditorNavigation> navigation);
    [[nodiscard]] EditorForm& RecordForm() const noexcept { return *form_; }
    [[nodiscard]] EditorNavigation& Navigation() const noexcept { return *navigation_; }

    // ---- controls ----------------------------------------------------------------------------------

    [[nodiscard]] QTreeView* Tree1() const noexcept { return Tree1_; }
    [[nodiscard]] RecordTreeModel& TreeModel() const noexcept { return *model_; }
    [[nodiscard]] QWidget* picEdit() const noexcept { return picEdit_; }
    [[nodiscard]] QWidget* DragImage() const noexcept { return DragImage_; }
    [[nodiscard]] EditorHost& Host() const noexcept { return *host_; }
    /// The splitter's left edge in twips.
    [[nodiscard]] int SplitterLeft() const noexcept { return splitterLeft_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    /// Escape clears BuildingNodes; every key goes on to the control that has the focus.
    void Form_KeyDown(int keyCode);
    void ResizeTreePane();
    void ResizeEditPane();
    /// Puts a control at a rectangle given in twips.
    static void Place(QWidget* control, int left, int top, int width, int height);
    [[nodiscard]] int ClientWidth() const;
    [[nodiscard]] int ClientHeight() const;

    ApplicationState& state_;
    std::unique_ptr<EditorHost> host_;
    std::unique_ptr<EditorForm> form_;
    std::unique_ptr<EditorNavigation> navigation_;

    QTreeView* Tree1_ = nullptr;
    RecordTreeModel* model_ = nullptr;
    QLabel* lblTreeBack_ = nullptr;
    QLabel* lblPleaseWait_ = nullptr;
    QWidget* DragImage_ = nullptr;
    QWidget* picEdit_ = nullptr;

    int splitterLeft_ = DesignedSplitterLeft;
    bool loaded_ = false;
};

} // namespace sorlent
