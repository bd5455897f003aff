// The clubs editor window: the irons and the woods of the club set in two tables edited in
// place, the set's title, descriptions and comment, the commands that check, apply, reset and
// close, and the File menu that opens and saves clubs files and the text export.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "flight/clubset.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace cw {

class CellEditBox;
class ClubGrid;
class FileDialogs;
class Prompts;
class SettingsStore;

class frmClubParams : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` gets its caption renewed whenever the set is applied (may be null).
    frmClubParams(Prompts& prompts, FileDialogs& dialogs, SettingsStore& settings,
                  QWidget* mainWindow, QWidget* parent = nullptr);

    // Loads the window from the club set as a fresh window and shows it modally; returns when
    // it has closed.
    int ShowModal();

    // ---- Controls (each named by its objectName) ------------------------------------------
    QWidget* client = nullptr; // the client area below the menu bar
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *txtDescription, *txtIronsDes, *txtWoodsDes;
    QPlainTextEdit* txtComment;
    ClubGrid *GridIrons, *GridWoods;
    CellEditBox *txtIronEdit, *txtWoodEdit;
    QPushButton *Command1, *Command2, *Command3;
    QStatusBar* StatusBar1;
    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction *mnuSave, *mnuOpenClub, *mnuExit, *mnuHelp;

    // ---- The window -------------------------------------------------------------------------
    void Form_Load();
    bool ValidateGrids();
    // Writes the tables and boxes into the club set; false when a failure ended it early
    // (after its message).
    bool ApplyChanges();
    bool IsModified();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);

    void Command1_Click(); // Close
    void Command2_Click(); // Reset
    void Command3_Click(); // Apply
    void mnuExit_Click();
    void mnuHelp_Click();

    // ---- Cell editing -----------------------------------------------------------------------
    void GridIrons_EnterCell() { EnterCell(0); }
    void GridWoods_EnterCell() { EnterCell(1); }
    void GridIrons_LeaveCell() { LeaveCell(0); }
    void GridWoods_LeaveCell() { LeaveCell(1); }
    void GridIrons_LostFocus() { GridLostFocus(0); }
    void GridWoods_LostFocus() { GridLostFocus(1); }
    void GridIrons_DblClick() { GridDblClick(0); }
    void GridWoods_DblClick() { GridDblClick(1); }
    void GridIrons_KeyDown(int16_t KeyCode, int16_t Shift) { GridKeyDown(0, KeyCode, Shift); }
    void GridWoods_KeyDown(int16_t KeyCode, int16_t Shift) { GridKeyDown(1, KeyCode, Shift); }
    void GridIrons_KeyPress(int& KeyAscii) { GridKeyPress(0, KeyAscii); }
    void GridWoods_KeyPress(int& KeyAscii) { GridKeyPress(1, KeyAscii); }
    void txtIronEdit_KeyDown(int16_t KeyCode, int16_t Shift) { EditKeyDown(0, KeyCode, Shift); }
    void txtWoodEdit_KeyDown(int16_t KeyCode, int16_t Shift) { EditKeyDown(1, KeyCode, Shift); }
    void txtIronEdit_KeyPress(int& KeyAscii) { EditKeyPress(0, KeyAscii); }
    void txtWoodEdit_KeyPress(int& KeyAscii) { EditKeyPress(1, KeyAscii); }
    void txtIronEdit_LostFocus() { EditLostFocus(0); }
    void txtWoodEdit_LostFocus() { EditLostFocus(1); }
    void BeginCellEdit(int16_t& gridIndex);
    void MoveToNextCell(int16_t& gridIndex);

    // ---- Clubs files --------------------------------------------------------------------------
    void mnuOpenClub_Click();
    void mnuSave_Click();
    void LoadClubsFile(const QString& fileName);
    void SaveClubsFile();

    // The comment as the club set holds it. Until the user changes the box, that is exactly
    // the text last put into it; a changed box gives its text with CR LF line breaks.
    QString CommentText() const;
    void SetCommentText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void WireHandlers();
    ClubGrid* Grid(int index) const;
    CellEditBox* Editor(int index) const;
    // Fills the club cells and the four boxes from a set; any edit in progress is dropped.
    void FillFromSet(const ClubSet& set);
    void CloseEditors();
    void ResetLoadState();

    // A focused editor hands the focus to its grid.
    void FocusGridFromEditor(int index);
    // Hides a grid's editor; a focused editor hands the focus to its grid first.
    void HideEditor(int index);
    void EnterCell(int index);
    void LeaveCell(int index);
    void GridLostFocus(int index);
    void GridDblClick(int index);
    void GridKeyDown(int index, int16_t keyCode, int16_t shift);
    void GridKeyPress(int index, int& keyAscii);
    void EditKeyDown(int index, int16_t keyCode, int16_t shift);
    void EditKeyPress(int index, int& keyAscii);
    void EditLostFocus(int index);
    // After the user has changed the editor's text: the cell under it shows the number text
    // that committing the editor's text writes; an empty editor writes nothing, and the cell
    // keeps what it shows. A Backspace has shown its own value in EditKeyPress already.
    void EditTextEdited(int index);

    // The box's text with its line breaks as LF, every other character as it stands.
    QString CommentBoxText() const;
    // Takes back as much of the end of what the last change put into the comment box as does
    // not fit into the clubs file.
    void LimitComment();

    Prompts& prompts_;
    FileDialogs& dialogs_;
    SettingsStore& settings_;
    QWidget* mainWindow_;
    QString comment_;         // the comment last put into the box, exactly
    QString commentShown_;    // the box's text right after that
    QString commentAccepted_; // the box's text after its last change that fitted
    bool fillingComment_ = false;
};

// The window's caption when it opens.
inline constexpr const char* kClubParamsCaption = "Clubs Parameter";

} // namespace cw
