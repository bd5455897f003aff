/*
 * Presents a ClubGrid to Qt accessibility as a table. A factory, installed once, gives each
 * ClubGrid a ClubGridAccessible. That object creates one GridCellAccessible per child index only
 * when the index is first asked for, registers it with QAccessible and keeps its Id in cells_. It
 * deletes them all when it goes. Child indices follow ClubGridChildIndex, while the table
 * coordinates (cellAt, rowIndex, columnIndex) count club cells only and so are the grid's row and
 * column minus one. Each cell reaches the grid through a QPointer, so a cell that outlives its
 * grid reports itself invalid, blank and without a place.
 */
#include "clubeditor/clubgridaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>

#include "clubeditor/clubgrid.h"

namespace cw {

// Column headers come first, then each club row with its row header in front. Cell (0, 0) gives
// -1, which is no child index.
int ClubGridChildIndex(const ClubGrid& grid, int row, int col) {
    const int clubs = grid.Cols() - 1;
    if (row == 0) {
        return col - 1;
    }
    // In the irons grid (15 columns, 14 clubs), (0, 1) gives 0, (1, 0) gives 14, (1, 1) gives 15
    // and (2, 0) gives 29.
    return clubs + (row - 1) * grid.Cols() + col;
}

namespace {

// The caption of a fixed cell as it is read: without the blanks that align it on the screen.
QString Caption(const ClubGrid& grid, int row, int col) {
    return grid.TextMatrix(row, col).simplified();
}

// One cell of the grid as the table shows it: a header (row 0 or column 0) or a club cell.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(ClubGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    bool isValid() const override {
        // The corner cell (0, 0) is never a cell. A cell also turns invalid once its grid is
        // destroyed or has fewer rows or columns than it needs.
        return grid_ && row_ < grid_->Rows() && col_ < grid_->Cols() && (row_ > 0 || col_ > 0);
    }
    // Cells are not QObjects; Qt tells them apart by the Id they were registered under.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !grid_) {
            return QString();
        }
        // Club cells are read exactly as shown, while headers are read through Caption.
        return IsClubCell() ? grid_->TextMatrix(row_, col_) : Caption(*grid_, row_, col_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!grid_) {
            return QRect();
        }
        const QRect r = grid_->visualRect(grid_->model()->index(row_, col_));
        // visualRect is in viewport coordinates, and accessibility wants screen coordinates.
        return QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        if (row_ == 0) {
            return QAccessible::ColumnHeader;
        }
        return col_ == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        // Headers get an empty state, so they are never focusable.
        if (!grid_ || !IsClubCell()) {
            return s;
        }
        s.focusable = true;
        const bool current = grid_->Row() == row_ && grid_->Col() == col_;
        // Focused only when this is the grid's current cell and the grid holds the keyboard focus.
        s.focused = current && grid_->hasFocus();
        const QRect visible = grid_->viewport()->rect();
        // The cell counts as invisible when the grid is hidden or the cell is scrolled out of the
        // viewport.
        s.invisible = !grid_->isVisible() ||
                      !visible.intersects(grid_->visualRect(grid_->model()->index(row_, col_)));
        s.offscreen = s.invisible;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Only club cells offer the cell interface, so headers are never asked for table
        // coordinates.
        if (t == QAccessible::TableCellInterface && IsClubCell()) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    // The table's own coordinates count club rows and columns only.
    bool isSelected() const override { return false; }
    // Each header is fetched as the grid's child so that the same cached interface is returned
    // each time.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {HeaderAt(0, col_)}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {HeaderAt(row_, 0)}; }
    int columnIndex() const override { return col_ - 1; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool IsClubCell() const { return row_ > 0 && col_ > 0; }
    QAccessibleInterface* HeaderAt(int row, int col) const {
        QAccessibleInterface* grid = parent();
        // Gives null when the grid itself has no interface.
        return grid ? grid->child(ClubGridChildIndex(*grid_, row, col)) : nullptr;
    }

    QPointer<ClubGrid> grid_;
    int row_;
    int col_;
};

class ClubGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ClubGridAccessible(ClubGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~ClubGridAccessible() override {
        for (const auto& [index, id] : cells_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // Irons: 14 column headers plus 6 rows of 15 children each makes 104.
    int childCount() const override { return Clubs() + Rows() * Grid()->Cols(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // The same index always returns the same interface object.
        if (auto it = cells_.find(index); it != cells_.end()) {
            return QAccessible::accessibleInterface(it->second);
        }
        // This inverts ClubGridChildIndex. In the irons grid, index 15 gives 1 after the 14
        // headers are removed, so row 1, column 1. Index 29 gives 15, so row 2, column 0.
        int row = 0;
        int col = index + 1;
        if (index >= Clubs()) {
            row = (index - Clubs()) / Grid()->Cols() + 1;
            col = (index - Clubs()) % Grid()->Cols();
        }
        auto* cell = new GridCellAccessible(Grid(), row, col);
        // QAccessible owns the registered cell, and the Id kept here lets indexOfChild and the
        // destructor find it.
        cells_[index] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only cells this table has handed out can be found; any other interface gives -1.
        for (const auto& [index, id] : cells_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return index;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = Grid()->indexAt(p);
        // A point outside the cells, or on the empty corner, has no child.
        if (!index.isValid() || (index.row() == 0 && index.column() == 0)) {
            return nullptr;
        }
        return child(ClubGridChildIndex(*Grid(), index.row(), index.column()));
    }
    QAccessibleInterface* focusChild() const override {
        if (!Grid()->hasFocus()) {
            return nullptr;
        }
        return child(ClubGridChildIndex(*Grid(), Grid()->Row(), Grid()->Col()));
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // The bounds are in club coordinates: rows 0 to Rows() - 1 and columns 0 to Clubs() - 1.
        if (row < 0 || row >= Rows() || column < 0 || column >= Clubs()) {
            return nullptr;
        }
        return child(ClubGridChildIndex(*Grid(), row + 1, column + 1));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return Caption(*Grid(), 0, column + 1); }
    QString rowDescription(int row) const override { return Caption(*Grid(), row + 1, 0); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Clubs(); }
    int rowCount() const override { return Rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The cast holds because the factory only creates this class for ClubGrid objects.
    ClubGrid* Grid() const { return static_cast<ClubGrid*>(widget()); }
    int Clubs() const { return Grid()->Cols() - 1; }
    int Rows() const { return Grid()->Rows() - 1; }

    // Mutable because the const child() fills it on demand.
    mutable std::map<int, QAccessible::Id> cells_;
};

QAccessibleInterface* ClubGridFactory(const QString& className, QObject* object) {
    // Only the exact class name matches, so a subclass of ClubGrid gets no table interface from
    // this factory.
    if (className == QLatin1String(ClubGrid::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new ClubGridAccessible(static_cast<ClubGrid*>(object));
    }
    return nullptr;
}

} // namespace

void InstallClubGridAccessibility() {
    // A function-local static is initialised once, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(&ClubGridFactory);
        return true;
    }();
    (void)installed;
}

} // namespace cw
