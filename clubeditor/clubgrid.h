// The grid of the clubs editor and its in-place editor box.
//
// ClubGrid is a table with one fixed header row and one fixed label column that the current
// cell never enters. It keeps its own current cell: every change of it, by the user (click,
// arrow and paging keys) or by code (SetRow, SetCol), raises LeaveCell while the old cell is
// still current, then EnterCell for the new one. Cell texts, the current cell's background and
// the free Tag text are read and written through it.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QTableWidget>
#include <cstdint>

namespace cw {

// Windows virtual-key codes of the keys the editor's handlers look at.
inline constexpr int16_t kVkBack = 8;
inline constexpr int16_t kVkReturn = 13;
inline constexpr int16_t kVkEscape = 27;
inline constexpr int16_t kVkLeft = 37;
inline constexpr int16_t kVkUp = 38;
inline constexpr int16_t kVkRight = 39;
inline constexpr int16_t kVkDown = 40;
inline constexpr int16_t kVkF2 = 113;

// The key code of a Qt key (0 for keys without one of the codes above) and the shift state
// (1 Shift, 2 Ctrl, 4 Alt).
int16_t VirtualKey(int qtKey);
int16_t ShiftState(Qt::KeyboardModifiers modifiers);
// The character a key press types (Backspace 8, Enter 13, Esc 27 included), or -1 when it
// types none (navigation and function keys, Delete, Tab).
int CharCode(int qtKey, const QString& text);

class ClubGrid : public QTableWidget {
    Q_OBJECT
public:
    ClubGrid(int rows, int cols, QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    int Cols() const { return columnCount(); }

    // The current cell (never row 0 or column 0).
    int Row() const { return row_; }
    int Col() const { return col_; }
    // Writing raises LeaveCell and EnterCell when the cell changes; rows and columns outside
    // the club cells are ignored.
    void SetRow(int row);
    void SetCol(int col);
    // Makes (row, col) current without raising anything (the state of a freshly loaded grid).
    void ResetCurrentCell(int row, int col);

    // The current cell's text.
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    // Background of the current cell; an invalid colour is the normal window background.
    void SetCellBackColor(const QColor& color);
    QColor CellBackColor() const;
    // Every club cell back to the normal background.
    void ClearBackColors();

    // The current cell's rectangle in the coordinates of `parent` (the grid scrolls it into
    // view first).
    QRect CellRect(QWidget* parent);

    // The row under the mouse at the last mouse event (-1 below the last row).
    int MouseRow() const { return mouseRow_; }

    void SetRedraw(bool on) { setUpdatesEnabled(on); }

    // Tells screen readers now that the current cell has the focus, when the grid has it.
    // The grid does so by itself after every move and whenever it gains the focus, once the
    // event being handled is over.
    void AnnounceCurrentCell();

    QString Tag;

    // Column widths that fit each header text (column 0: the wider of its label texts and
    // `firstColumnText`), padded alike as far as the grid's width allows; rows of `rowHeight`
    // pixels.
    void FitColumns(const QString& firstColumnText, int rowHeight);

signals:
    void LeaveCell();
    void EnterCell();
    void LostFocus();
    void DblClick();
    void KeyDown(int16_t keyCode, int16_t shift);
    void KeyPress(int& keyAscii);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool IsClubCell(int row, int col) const;
    // Tells screen readers, once the event being handled is over, which cell is current, if
    // the grid has the focus then (several moves in one event are announced once).
    void AnnounceCurrentCellLater();
    // Brings the view's current index to the grid's current cell without raising anything.
    void SyncView();

    int row_ = 1;
    int col_ = 1;
    int mouseRow_ = -1;
    bool syncing_ = false;
    bool announcePending_ = false;
};

// The in-place editor box laid over a grid cell. A key press raises KeyDown, then, for a key
// that types a character, KeyPress before the character goes in (a code set to 0 cancels
// it). Enter and Esc never reach the dialog behind the box.
class CellEditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditBox(QWidget* parent = nullptr);

    // The caret position, or the start of the selection when text is selected.
    int SelStart() const;
    // The character code of the key press the box is taking in, as its KeyPress handler left
    // it; -1 outside a key press and for a key that types no character.
    int PressedChar() const { return pressedChar_; }

signals:
    void KeyDown(int16_t keyCode, int16_t shift);
    void KeyPress(int& keyAscii);
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int pressedChar_ = -1;
};

} // namespace cw
