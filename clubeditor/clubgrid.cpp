/*
 * Builds the clubs editor's grid and in-place editor on top of QTableWidget and QLineEdit, and
 * reports key presses, focus loss and cell moves as signals with Windows-style key codes. ClubGrid
 * keeps its own current cell in row_ and col_ and mirrors it into the view through SyncView. While
 * SyncView runs, syncing_ is set, so currentChanged raises LeaveCell and EnterCell only for moves
 * the view makes itself, such as clicks and navigation keys. SetRow and SetCol raise those signals
 * on their own. Key presses are translated by VirtualKey, ShiftState and CharCode before either
 * widget's own handling, and screen-reader announcements of the current cell are deferred to a
 * zero-delay timer and coalesced.
 */
#include "clubeditor/clubgrid.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "clubeditor/clubgridaccessible.h"
#include "platform/designcolors.h"

namespace cw {

// Any key not listed, letters and digits included, maps to 0.
int16_t VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace:
        return kVkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kVkReturn;
    case Qt::Key_Escape:
        return kVkEscape;
    case Qt::Key_Left:
        return kVkLeft;
    case Qt::Key_Up:
        return kVkUp;
    case Qt::Key_Right:
        return kVkRight;
    case Qt::Key_Down:
        return kVkDown;
    case Qt::Key_F2:
        return kVkF2;
    default:
        return 0;
    }
}

// The modifiers are combined as bits, so Ctrl+Shift gives 1 | 2 = 3.
int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
    int16_t s = 0;
    if (modifiers & Qt::ShiftModifier) {
        s |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        s |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        s |= 4;
    }
    return s;
}

int CharCode(int qtKey, const QString& text) {
    // Enter, Backspace and Esc get fixed codes whatever text the platform reports for them; Delete
    // and the Tab keys never count as typing.
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kVkReturn;
    case Qt::Key_Backspace:
        return kVkBack;
    case Qt::Key_Escape:
        return kVkEscape;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1;
    default:
        break;
    }
    // Only a single UTF-16 unit counts as a character. Empty text (arrows, function keys), the DEL
    // character and half of a surrogate pair all give -1.
    if (text.size() != 1 || text[0].unicode() == 0x7F || text[0].isSurrogate()) {
        return -1;
    }
    return text[0].unicode();
}

namespace {

// Draws a cell's text with a narrow padding, clipped rather than elided, so that the club
// columns stay as narrow as their headers; background and focus frame are the style's.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The text is taken out of the option so that the style draws only the background and
        // focus frame; the text is then drawn separately, clipped to the cell and inset by
        // kCellPadding on each side.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        // The text colour follows the enabled state, so a disabled grid draws its text in the
        // palette's disabled colour.
        const QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, QPalette::Text));
        painter->drawText(opt.rect.adjusted(kCellPadding, 0, -kCellPadding, 0),
                          static_cast<int>(opt.displayAlignment), text);
        painter->restore();
    }
    static constexpr int kCellPadding = 2;
};

bool IsUserFocusOut(const QFocusEvent* event) {
    // A message box or a menu opening is not the user leaving the control.
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

} // namespace

// ---- ClubGrid ---------------------------------------------------------------------------------

ClubGrid::ClubGrid(int rows, int cols, QWidget* parent) : QTableWidget(rows, cols, parent) {
    InstallClubGridAccessibility();
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setItemDelegate(new CellDelegate(this));
    // The grid's colours are the design's under every desktop scheme: the fixed cells in
    // button face and button text, the club cells (and the cell text the delegate draws) black
    // on the window background, grid lines and frame from the same light palette, so that the
    // green highlight of an edited cell sits among the colours it was chosen for.
    setPalette(DesignPalette());
    const QColor fixedBack = DesignSystemColor(kSysButtonFace);
    const QColor fixedText = DesignSystemColor(kSysButtonText);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Every cell gets an item, so item() is non-null for any in-range cell;
            // ClearBackColors relies on this.
            auto* item = new QTableWidgetItem();
            if (r == 0 || c == 0) {
                // Fixed cells: never current, drawn like a header.
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(fixedBack);
                item->setForeground(fixedText);
            } else {
                item->setFlags(Qt::ItemIsEnabled);
            }
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            setItem(r, c, item);
        }
    }
    // This brings the view's current index to the initial current cell (1, 1) without raising
    // LeaveCell or EnterCell.
    SyncView();
}

bool ClubGrid::IsClubCell(int row, int col) const {
    return row >= 1 && row < rowCount() && col >= 1 && col < columnCount();
}

void ClubGrid::SyncView() {
    // syncing_ tells currentChanged that the move comes from the grid itself, so it must not raise
    // signals or re-sync.
    syncing_ = true;
    selectionModel()->setCurrentIndex(model()->index(row_, col_), QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void ClubGrid::SetRow(int row) {
    // Staying on the same row, or moving to a fixed or out-of-range cell, is ignored and raises
    // nothing.
    if (row == row_ || !IsClubCell(row, col_)) {
        return;
    }
    // LeaveCell is raised before row_ changes, so its handlers still see the old cell as current.
    emit LeaveCell();
    row_ = row;
    SyncView();
    scrollTo(model()->index(row_, col_));
    emit EnterCell();
}

void ClubGrid::SetCol(int col) {
    if (col == col_ || !IsClubCell(row_, col)) {
        return;
    }
    emit LeaveCell();
    col_ = col;
    SyncView();
    scrollTo(model()->index(row_, col_));
    emit EnterCell();
}

void ClubGrid::ResetCurrentCell(int row, int col) {
    if (!IsClubCell(row, col)) {
        return;
    }
    row_ = row;
    col_ = col;
    SyncView();
    scrollTo(model()->index(row_, col_));
}

QString ClubGrid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void ClubGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (QTableWidgetItem* it = item(row, col)) {
        it->setText(text);
    }
}

void ClubGrid::SetCellBackColor(const QColor& color) {
    if (QTableWidgetItem* it = item(row_, col_)) {
        // An invalid colour removes the background role, so the style falls back to the palette's
        // normal background.
        it->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
    }
}

QColor ClubGrid::CellBackColor() const {
    const QTableWidgetItem* it = item(row_, col_);
    if (!it) {
        return QColor();
    }
    const QVariant v = it->data(Qt::BackgroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void ClubGrid::ClearBackColors() {
    // Starts at 1 in both directions, so the fixed cells keep their button-face background.
    for (int r = 1; r < rowCount(); ++r) {
        for (int c = 1; c < columnCount(); ++c) {
            item(r, c)->setData(Qt::BackgroundRole, QVariant());
        }
    }
}

QRect ClubGrid::CellRect(QWidget* parent) {
    const QModelIndex index = model()->index(row_, col_);
    // The cell is scrolled into view first, so visualRect returns a rectangle inside the viewport;
    // that rectangle is in viewport coordinates, which is why it is mapped from the viewport
    // rather than from the grid.
    scrollTo(index);
    const QRect r = visualRect(index);
    return QRect(viewport()->mapTo(parent, r.topLeft()), r.size());
}

void ClubGrid::FitColumns(const QString& firstColumnText, int rowHeight) {
    const QFontMetrics fm(font());
    std::vector<int> widths(static_cast<std::size_t>(columnCount()));
    widths[0] = fm.horizontalAdvance(firstColumnText);
    for (int r = 0; r < rowCount(); ++r) {
        widths[0] = std::max(widths[0], fm.horizontalAdvance(TextMatrix(r, 0)));
    }
    for (int c = 1; c < columnCount(); ++c) {
        widths[static_cast<std::size_t>(c)] = fm.horizontalAdvance(TextMatrix(0, c));
    }
    // The widest padding with which every column fits without scrolling, at least 2 pixels.
    int natural = 0;
    for (int w : widths) {
        natural += w;
    }
    // Example: a width of 400 with a 1-pixel frame leaves 398; with natural = 300 over 5 columns,
    // (398 - 300) / 5 = 19 is clamped to 12. With natural = 380 the result is 3, clamped up to 5,
    // and the grid then scrolls.
    const int available = width() - 2 * frameWidth();
    const int cols = std::max(1, columnCount());
    const int margin = std::clamp((available - natural) / cols, 2 * CellDelegate::kCellPadding + 1,
                                  2 * CellDelegate::kCellPadding + 8);
    for (int c = 0; c < columnCount(); ++c) {
        setColumnWidth(c, widths[static_cast<std::size_t>(c)] + margin);
    }
    for (int r = 0; r < rowCount(); ++r) {
        setRowHeight(r, rowHeight);
    }
}

void ClubGrid::AnnounceCurrentCell() {
    // Nothing is sent while another widget has the focus.
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(ClubGridChildIndex(*this, row_, col_));
        QAccessible::updateAccessibility(&event);
    }
}

void ClubGrid::AnnounceCurrentCellLater() {
    // Several moves in one event share one pending timer, so only the last current cell is
    // announced.
    if (announcePending_) {
        return;
    }
    announcePending_ = true;
    // The timer runs with this as its context, so the call is dropped if the grid is destroyed
    // before it fires.
    QTimer::singleShot(0, this, [this] {
        announcePending_ = false;
        AnnounceCurrentCell();
    });
}

void ClubGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The table view's own announcement counts the fixed cells as data cells and would name
    // the wrong cell; the grid announces its current cell itself.
    QAbstractItemView::currentChanged(current, previous);
    // The announcement is scheduled even for synced moves, so code-driven moves are announced too.
    AnnounceCurrentCellLater();
    if (syncing_) {
        return;
    }
    // A click on a fixed cell makes it the view's current index; re-syncing puts the view back on
    // the grid's cell without raising anything.
    if (!current.isValid() || !IsClubCell(current.row(), current.column())) {
        SyncView(); // the fixed cells are never current
        return;
    }
    if (current.row() == row_ && current.column() == col_) {
        return;
    }
    // The old cell is still the grid's current cell while LeaveCell runs.
    emit LeaveCell();
    row_ = current.row();
    col_ = current.column();
    emit EnterCell();
}

void ClubGrid::keyPressEvent(QKeyEvent* event) {
    // KeyDown is raised for every key, including those with virtual code 0.
    emit KeyDown(VirtualKey(event->key()), ShiftState(event->modifiers()));
    int code = CharCode(event->key(), event->text());
    // A key that types a character goes only to KeyPress and never reaches the table's own
    // handling, so it does not trigger the view's keyboard search.
    if (code >= 0) {
        emit KeyPress(code);
        event->accept();
        return;
    }
    // F2 is kept away from the table's own handling; every other key, arrows and paging included,
    // goes to it and may move the current index.
    if (event->key() == Qt::Key_F2) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ClubGrid::mousePressEvent(QMouseEvent* event) {
    // The row is recorded before the base handler runs, so EnterCell handlers triggered by the
    // click already see it in MouseRow; rowAt gives -1 below the last row.
    mouseRow_ = rowAt(event->position().toPoint().y());
    QTableWidget::mousePressEvent(event);
}

void ClubGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mouseRow_ = rowAt(event->position().toPoint().y());
    // The base handler is skipped, so the table's own double-click handling does not run.
    emit DblClick();
    event->accept();
}

void ClubGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // Qt announces the grid as a whole once the focus has arrived; the current cell is
    // announced after it, so that a screen reader lands on the cell.
    AnnounceCurrentCellLater();
}

void ClubGrid::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    if (IsUserFocusOut(event)) {
        // Focus moving to another window or to a popup raises nothing.
        emit LostFocus();
    }
}

// ---- CellEditBox ------------------------------------------------------------------------------

CellEditBox::CellEditBox(QWidget* parent) : QLineEdit(parent) {}

int CellEditBox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void CellEditBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    emit KeyDown(VirtualKey(key), ShiftState(event->modifiers()));
    int code = CharCode(key, event->text());
    if (code >= 0) {
        // Handlers receive the code by reference and may change it; 0 means cancel.
        emit KeyPress(code);
    }
    const bool dialogKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    // Enter and Esc are accepted here, so they never reach the dialog's default or cancel buttons.
    // A cancelled character is accepted without being inserted.
    if (dialogKey || code == 0) {
        event->accept();
        return;
    }
    // This exposes the handler's code through PressedChar while QLineEdit inserts the key's own
    // text, and is reset to -1 afterwards.
    pressedChar_ = code;
    QLineEdit::keyPressEvent(event);
    pressedChar_ = -1;
}

void CellEditBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsUserFocusOut(event)) {
        emit LostFocus();
    }
}

} // namespace cw
