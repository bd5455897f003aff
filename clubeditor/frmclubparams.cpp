#include "clubeditor/frmclubparams.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "clubeditor/clubgrid.h"
#include "clubeditor/clubsfile.h"
#include "common/numtext.h"
#include "platform/buttonkeys.h"
#include "platform/designcolors.h"
#include "platform/filedialogs.h"
#include "platform/fonts.h"
#include "platform/helpviewer.h"
#include "platform/keypaddecimal.h"
#include "platform/prompts.h"
#include "platform/safefile.h"
#include "platform/screenfit.h"
#include "platform/selectionlook.h"
#include "platform/settingsstore.h"
#include "platform/surface.h"

namespace cw {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string S(const QString& s) {
    return s.toStdString();
}

// The range of one row of the tables, for the irons and for the woods, and its messages.
struct RowRange {
    double ironLow, ironHigh, woodLow, woodHigh;
    const char* ironMessage;
    const char* woodMessage;
};

const std::array<RowRange, kClubGridRows> kRanges = {{
    {0, 0, 0, 0, "", ""},
    {180, 320, 180, 320, "Then head weight must between 180 and 320 grams.",
     "Then head weight must between 180 and 320 grams."},
    {0, 65, 0, 65, "Then loft angle must between 0 and 65 degrees.",
     "Then loft angle must between 0 and 65 degrees."},
    {0.7, 0.86, 0.7, 0.9, "Then COR must between 0.7 and 0.86 degrees.",
     "Then COR must between 0.7 and 0.9 degrees."},
    {-5, 20, -5, 20, "Then Attack angle must between -5 and 20 degrees.",
     "Then Attack angle must between -5 and 20 degrees."},
    {30, 250, 30, 250, "Then Head Speed must between 30 and 250 degrees.",
     "Then Head Speed must between 30 and 250 degrees."},
    {-10, 10, -10, 10, "Then bend angle must between -10 and 10 degrees.",
     "Then bend angle must between -10 and 10 degrees."},
}};

const QColor kHighlight(192, 255, 192); // &HC0FFC0
const QColor kNormalBack;               // the window background of the cells

constexpr int kDescriptionLength = 40;
constexpr int kSetDescriptionLength = 120;

const char* const kOpenTitle = "Open Clubs Parameter File";
const char* const kOpenFilter = "Clubs Parameter File(*.clb)|*.clb";
const char* const kSaveTitle = "Save Clubs Parameter To File";
const char* const kSaveFilter = "Clubs Parameter File(*.clb)|*.clb|Save As Text File(*.txt)|*.txt";
const char* const kCommentTooLong = "The comment is too long for a clubs file!";

// The texts the user typed into a club set's boxes, together, to check them against the code
// page of the files.
std::string SetTexts(const ClubSet& set) {
    return set.ClubSetTitle + set.IronSetTitle + set.WoodSetTitle + set.ClubSetComment;
}

// The number text of a value. A value beyond the double range shows as a text that reads
// back beyond it, so the range check still rejects it.
QString NumberText(double v) {
    if (std::isinf(v)) {
        return v < 0 ? QStringLiteral("-1E+309") : QStringLiteral("1E+309");
    }
    return Q(NumText(v));
}

double CellValue(const QString& text) {
    return Val(S(text));
}

// Rounds to single precision; a value beyond the single range is an overflow.
float ToSingle(double v) {
    // Every double below FLT_MAX plus half its last step rounds to a finite single.
    if (!(std::fabs(v) < 0x1.ffffffp+127)) {
        throw NumericFault{kOverflow};
    }
    return static_cast<float>(v);
}

// A code that sets a text longer than the box's typing limit keeps it whole; the user cannot
// type beyond the longer of the two.
void SetBoxText(QLineEdit* box, const QString& text, int limit) {
    box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    box->setText(text);
}

ClubRecord& IronEntry(ClubSet& set, int col) {
    return set.IronTable[static_cast<std::size_t>(col)];
}

ClubRecord& WoodEntry(ClubSet& set, int col) {
    return set.WoodTable[static_cast<std::size_t>(kWoodNumbers[static_cast<std::size_t>(col - 1)])];
}

} // namespace

frmClubParams::frmClubParams(Prompts& prompts, FileDialogs& dialogs, SettingsStore& settings,
                             QWidget* mainWindow, QWidget* parent)
    : QDialog(parent), prompts_(prompts), dialogs_(dialogs), settings_(settings),
      mainWindow_(mainWindow) {
    BuildControls();
    WireHandlers();
    FitToScreenWhenShown(this);
    PressButtonsOnEnter(this);
    ShowSelectionOnlyWithFocus(this);
    for (QWidget* entry :
         std::initializer_list<QWidget*>{GridIrons, GridWoods, txtIronEdit, txtWoodEdit}) {
        KeypadTypesDecimalPoint(entry);
    }
}

// ---- Layout -----------------------------------------------------------------------------------

void frmClubParams::BuildControls() {
    setObjectName("frmClubParams");
    setWindowTitle(kClubParamsCaption);
    // A fixed-size tool window: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    const QFont plain = DesignFont("MS Sans Serif", 8.25);
    const QFont bold = DesignFont("MS Sans Serif", 8.25, true);
    setFont(plain);

    auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                       TwipsToPixels(height));
    };

    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    mnuFile = menuBar->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    mnuSave = mnuFile->addAction("&Save To File");
    mnuSave->setObjectName("mnuSave");
    mnuOpenClub = mnuFile->addAction("&Open Clubs File");
    mnuOpenClub->setObjectName("mnuOpenClub");
    mnuExit = mnuFile->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");
    mnuHelp = menuBar->addAction("&Help");
    mnuHelp->setObjectName("mnuHelp");

    client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(TwipsToPixels(8880), TwipsToPixels(7305));

    auto label = [&](const char* name, const char* text, int l, int t, int w, int h) {
        auto* lbl = new QLabel(text, client);
        lbl->setObjectName(name);
        lbl->setFont(bold);
        place(lbl, l, t, w, h);
        return lbl;
    };
    auto lineBox = [&](const char* name, int maxLength, int l, int t, int w, int h) {
        auto* box = new QLineEdit(client);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        place(box, l, t, w, h);
        return box;
    };
    auto grid = [&](const char* name, int cols, int l, int t, int w, int h) {
        auto* g = new ClubGrid(kClubGridRows, cols, client);
        g->setObjectName(name);
        g->setFont(plain);
        place(g, l, t, w, h);
        return g;
    };
    auto editor = [&](const char* name) {
        auto* e = new CellEditBox(client);
        e->setObjectName(name);
        e->setFrame(false);
        e->setFont(plain);
        e->setAlignment(Qt::AlignCenter);
        // Black text on the green of the design, whatever the desktop's scheme.
        QPalette pal = DesignPalette();
        pal.setColor(QPalette::Base, kHighlight);
        e->setPalette(pal);
        e->setFocusPolicy(Qt::ClickFocus); // not a tab stop
        // Screen readers hear, after the cell's name and value, that the cell is being edited.
        e->setAccessibleDescription("editing");
        e->hide();
        return e;
    };
    auto button = [&](const char* name, const char* text, int l, int t, int w, int h) {
        auto* b = new QPushButton(text, client);
        b->setObjectName(name);
        // Enter in a text box or the grid does not click a button of this window; Enter on
        // a focused button presses that button.
        b->setAutoDefault(false);
        b->setDefault(false);
        place(b, l, t, w, h);
        return b;
    };

    Label3 = label("Label3", "Case No.", 120, 120, 795, 195);
    txtDescription = lineBox("txtDescription", kDescriptionLength, 1020, 60, 2415, 315);
    Label1 = label("Label1", "Irons Set Description", 120, 480, 1800, 195);
    txtIronsDes = lineBox("txtIronsDes", kSetDescriptionLength, 60, 720, 8685, 315);
    GridIrons = grid("GridIrons", kIronGridCols, 60, 1080, 8730, 1755);
    Label2 = label("Label2", "Woods Set Description", 90, 2880, 1965, 195);
    txtWoodsDes = lineBox("txtWoodsDes", kSetDescriptionLength, 60, 3105, 8685, 315);
    GridWoods = grid("GridWoods", kWoodGridCols, 60, 3465, 8730, 1800);
    // The grids have no caption of their own; screen readers name them by the clubs they hold.
    GridIrons->setAccessibleName("Irons");
    GridWoods->setAccessibleName("Woods");
    Label4 = label("Label4", "Comment", 120, 5295, 780, 195);
    txtComment = new QPlainTextEdit(client);
    txtComment->setObjectName("txtComment");
    txtComment->setTabChangesFocus(true);
    place(txtComment, 60, 5535, 7410, 1335);
    // Screen readers name each box after its caption. No caption has an access key, so the
    // pairing adds no shortcut.
    Label3->setBuddy(txtDescription);
    Label1->setBuddy(txtIronsDes);
    Label2->setBuddy(txtWoodsDes);
    Label4->setBuddy(txtComment);
    Command3 = button("Command3", "&Apply", 7560, 5535, 1155, 375);
    Command2 = button("Command2", "&Reset", 7575, 6015, 1155, 375);
    Command1 = button("Command1", "Cl&ose", 7575, 6495, 1155, 375);
    StatusBar1 = new QStatusBar(client);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    place(StatusBar1, 0, 6930, 8880, 375);
    txtIronEdit = editor("txtIronEdit");
    txtWoodEdit = editor("txtWoodEdit");
    place(txtIronEdit, 3375, 1845, 1155, 315);
    place(txtWoodEdit, 2280, 4020, 1155, 315);

    // Tab order as designed.
    QWidget* order[] = {txtDescription, txtIronsDes, GridIrons, txtWoodsDes, GridWoods,
                        txtComment,     Command3,    Command2,  Command1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmClubParams::WireHandlers() {
    connect(Command1, &QPushButton::clicked, this, &frmClubParams::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmClubParams::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmClubParams::Command3_Click);
    connect(mnuExit, &QAction::triggered, this, &frmClubParams::mnuExit_Click);
    connect(mnuHelp, &QAction::triggered, this, &frmClubParams::mnuHelp_Click);
    connect(mnuSave, &QAction::triggered, this, &frmClubParams::mnuSave_Click);
    connect(mnuOpenClub, &QAction::triggered, this, &frmClubParams::mnuOpenClub_Click);
    connect(txtComment->document(), &QTextDocument::contentsChanged, this,
            &frmClubParams::LimitComment);

    connect(GridIrons, &ClubGrid::EnterCell, this, &frmClubParams::GridIrons_EnterCell);
    connect(GridIrons, &ClubGrid::LeaveCell, this, &frmClubParams::GridIrons_LeaveCell);
    connect(GridIrons, &ClubGrid::LostFocus, this, &frmClubParams::GridIrons_LostFocus);
    connect(GridIrons, &ClubGrid::DblClick, this, &frmClubParams::GridIrons_DblClick);
    connect(GridIrons, &ClubGrid::KeyDown, this, &frmClubParams::GridIrons_KeyDown);
    connect(GridIrons, &ClubGrid::KeyPress, this, &frmClubParams::GridIrons_KeyPress);
    connect(txtIronEdit, &CellEditBox::KeyDown, this, &frmClubParams::txtIronEdit_KeyDown);
    connect(txtIronEdit, &CellEditBox::KeyPress, this, &frmClubParams::txtIronEdit_KeyPress);
    connect(txtIronEdit, &CellEditBox::LostFocus, this, &frmClubParams::txtIronEdit_LostFocus);
    connect(txtIronEdit, &CellEditBox::textEdited, this, [this] { EditTextEdited(0); });

    connect(GridWoods, &ClubGrid::EnterCell, this, &frmClubParams::GridWoods_EnterCell);
    connect(GridWoods, &ClubGrid::LeaveCell, this, &frmClubParams::GridWoods_LeaveCell);
    connect(GridWoods, &ClubGrid::LostFocus, this, &frmClubParams::GridWoods_LostFocus);
    connect(GridWoods, &ClubGrid::DblClick, this, &frmClubParams::GridWoods_DblClick);
    connect(GridWoods, &ClubGrid::KeyDown, this, &frmClubParams::GridWoods_KeyDown);
    connect(GridWoods, &ClubGrid::KeyPress, this, &frmClubParams::GridWoods_KeyPress);
    connect(txtWoodEdit, &CellEditBox::KeyDown, this, &frmClubParams::txtWoodEdit_KeyDown);
    connect(txtWoodEdit, &CellEditBox::KeyPress, this, &frmClubParams::txtWoodEdit_KeyPress);
    connect(txtWoodEdit, &CellEditBox::LostFocus, this, &frmClubParams::txtWoodEdit_LostFocus);
    connect(txtWoodEdit, &CellEditBox::textEdited, this, [this] { EditTextEdited(1); });
}

ClubGrid* frmClubParams::Grid(int index) const {
    return index == 0 ? GridIrons : GridWoods;
}

CellEditBox* frmClubParams::Editor(int index) const {
    return index == 0 ? txtIronEdit : txtWoodEdit;
}

// ---- Showing and closing ----------------------------------------------------------------------

int frmClubParams::ShowModal() {
    return exec();
}

void frmClubParams::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Every showing starts as a freshly loaded window over the current club set.
        ResetLoadState();
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmClubParams::ResetLoadState() {
    setWindowTitle(kClubParamsCaption);
    CloseEditors();
    for (ClubGrid* g : {GridIrons, GridWoods}) {
        g->ClearBackColors();
        g->ResetCurrentCell(1, 1);
    }
}

void frmClubParams::closeEvent(QCloseEvent* event) {
    int16_t cancel = 0;
    Form_QueryUnload(cancel, 0);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::done(QDialog::Accepted);
}

void frmClubParams::reject() {
    // Esc does nothing: the window has no cancel button, and every way of closing goes
    // through the closing question.
}

// ---- Loading from the club set
// -------------------------------------------------------------------

void frmClubParams::Form_Load() {
    // Headers and labels, then the columns fitted to them.
    const ClubSet& set = GlobalClubSet();
    const ClubGridText irons = IronGridText(set);
    const ClubGridText woods = WoodGridText(set);
    const int rowHeight = TwipsToPixels(240);
    for (int r = 0; r < kClubGridRows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        GridIrons->SetTextMatrix(r, 0, Q(irons[row][0]));
        GridWoods->SetTextMatrix(r, 0, Q(woods[row][0]));
    }
    for (int c = 1; c < kIronGridCols; ++c) {
        GridIrons->SetTextMatrix(0, c, Q(irons[0][static_cast<std::size_t>(c)]));
    }
    for (int c = 1; c < kWoodGridCols; ++c) {
        GridWoods->SetTextMatrix(0, c, Q(woods[0][static_cast<std::size_t>(c)]));
    }
    GridIrons->FitColumns(QString(22, QLatin1Char(' ')), rowHeight);
    GridWoods->FitColumns(QString(22, QLatin1Char(' ')), rowHeight);
    FillFromSet(set);
}

void frmClubParams::FillFromSet(const ClubSet& set) {
    // An edit in progress belongs to the values being replaced: committing it later would
    // overwrite the refilled cell.
    CloseEditors();
    const ClubGridText irons = IronGridText(set);
    const ClubGridText woods = WoodGridText(set);
    for (int c = 1; c < kIronGridCols; ++c) {
        for (int r = 1; r < kClubGridRows; ++r) {
            GridIrons->SetTextMatrix(
                r, c, Q(irons[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
        }
    }
    for (int c = 1; c < kWoodGridCols; ++c) {
        for (int r = 1; r < kClubGridRows; ++r) {
            GridWoods->SetTextMatrix(
                r, c, Q(woods[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
        }
    }
    // The entry text of the current cells, for Esc in an editor opened before any move.
    GridIrons->Tag = GridIrons->Text();
    GridWoods->Tag = GridWoods->Text();
    SetBoxText(txtDescription, Q(set.ClubSetTitle), kDescriptionLength);
    SetBoxText(txtIronsDes, Q(set.IronSetTitle), kSetDescriptionLength);
    SetBoxText(txtWoodsDes, Q(set.WoodSetTitle), kSetDescriptionLength);
    SetCommentText(Q(set.ClubSetComment));
}

void frmClubParams::CloseEditors() {
    for (CellEditBox* e : {txtIronEdit, txtWoodEdit}) {
        e->clear();
        e->hide();
    }
}

QString frmClubParams::CommentBoxText() const {
    QString t = txtComment->document()->toRawText();
    for (QChar& ch : t) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) {
            ch = QLatin1Char('\n');
        }
    }
    return t;
}

QString frmClubParams::CommentText() const {
    // The box shows every line break as LF: a comment read from a file keeps its own line
    // breaks, whatever they are, as long as the user leaves the box as it was.
    QString t = CommentBoxText();
    if (t == commentShown_) {
        return comment_;
    }
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void frmClubParams::SetCommentText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    comment_ = text;
    if (CommentBoxText() != t) {
        fillingComment_ = true;
        txtComment->setPlainText(t);
        fillingComment_ = false;
    }
    commentShown_ = CommentBoxText();
    commentAccepted_ = commentShown_;
}

void frmClubParams::LimitComment() {
    if (fillingComment_) {
        return;
    }
    const QString now = CommentBoxText();
    // Every character is one byte of the code page, every line break two (CR LF).
    const auto excess =
        static_cast<qsizetype>(ToAnsi(S(CommentText())).size()) - qsizetype{kMaxClubsTextBytes};
    if (excess <= 0) {
        commentAccepted_ = now;
        return;
    }
    // What came in lies between the text the two versions start with and the one they end
    // with; its end goes, character by character, until the comment fits.
    const QString& before = commentAccepted_;
    qsizetype head = 0;
    while (head < now.size() && head < before.size() && now[head] == before[head]) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < now.size() - head && tail < before.size() - head &&
           now[now.size() - 1 - tail] == before[before.size() - 1 - tail]) {
        ++tail;
    }
    const qsizetype end = now.size() - tail;
    qsizetype from = end;
    qsizetype dropped = 0;
    while (from > head && dropped < excess) {
        --from;
        if (now[from].isLowSurrogate() && from > head && now[from - 1].isHighSurrogate()) {
            --from; // one character, one byte
        }
        dropped += now[from] == QLatin1Char('\n') ? 2 : 1;
    }
    if (from < end) {
        // Part of the same step for undo: undoing it never brings back what did not fit.
        fillingComment_ = true;
        QTextCursor cursor(txtComment->document());
        cursor.joinPreviousEditBlock();
        cursor.setPosition(static_cast<int>(from));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        fillingComment_ = false;
    }
    commentAccepted_ = CommentBoxText();
}

// ---- Range check, apply, modified -----------------------------------------------------------

bool frmClubParams::ValidateGrids() {
    for (int g = 0; g < 2; ++g) {
        ClubGrid* grid = Grid(g);
        for (int c = 1; c < grid->Cols(); ++c) {
            for (int r = 1; r < kClubGridRows; ++r) {
                const double v = CellValue(grid->TextMatrix(r, c));
                const RowRange& range = kRanges[static_cast<std::size_t>(r)];
                const double low = g == 0 ? range.ironLow : range.woodLow;
                const double high = g == 0 ? range.ironHigh : range.woodHigh;
                if (v < low || v > high) {
                    prompts_.Show(g == 0 ? range.ironMessage : range.woodMessage,
                                  PromptButtons::Ok);
                    grid->SetRow(r);
                    grid->SetCol(c);
                    return false;
                }
            }
        }
    }
    return true;
}

bool frmClubParams::ApplyChanges() {
    ClubSet& set = GlobalClubSet();
    try {
        for (int c = 1; c < kIronGridCols; ++c) {
            for (int r = 1; r < kClubGridRows; ++r) {
                IronEntry(set, c).*kClubRowFields[static_cast<std::size_t>(r)] =
                    ToSingle(CellValue(GridIrons->TextMatrix(r, c)));
            }
        }
        for (int c = 1; c < kWoodGridCols; ++c) {
            for (int r = 1; r < kClubGridRows; ++r) {
                WoodEntry(set, c).*kClubRowFields[static_cast<std::size_t>(r)] =
                    ToSingle(CellValue(GridWoods->TextMatrix(r, c)));
            }
        }
    } catch (const NumericFault& f) {
        prompts_.Show(Q(f.description), PromptButtons::Ok);
        return false;
    }
    set.ClubSetTitle = S(txtDescription->text());
    set.IronSetTitle = S(txtIronsDes->text());
    set.WoodSetTitle = S(txtWoodsDes->text());
    set.ClubSetComment = S(CommentText());
    if (mainWindow_) {
        mainWindow_->setWindowTitle(Q(ClubSetCaption(set)));
    }
    return true;
}

bool frmClubParams::IsModified() {
    ClubSet& set = GlobalClubSet();
    try {
        for (int c = 1; c < kIronGridCols; ++c) {
            for (int r = 1; r < kClubGridRows; ++r) {
                if (ToSingle(CellValue(GridIrons->TextMatrix(r, c))) !=
                    IronEntry(set, c).*kClubRowFields[static_cast<std::size_t>(r)]) {
                    return true;
                }
            }
        }
        for (int c = 1; c < kWoodGridCols; ++c) {
            for (int r = 1; r < kClubGridRows; ++r) {
                if (ToSingle(CellValue(GridWoods->TextMatrix(r, c))) !=
                    WoodEntry(set, c).*kClubRowFields[static_cast<std::size_t>(r)]) {
                    return true;
                }
            }
        }
    } catch (const NumericFault&) {
        return true; // a failure while testing counts as an edit
    }
    return S(txtDescription->text()) != set.ClubSetTitle ||
           S(txtIronsDes->text()) != set.IronSetTitle ||
           S(txtWoodsDes->text()) != set.WoodSetTitle || S(CommentText()) != set.ClubSetComment;
}

void frmClubParams::Form_QueryUnload(int16_t& Cancel, int16_t /*UnloadMode*/) {
    if (!IsModified()) {
        return;
    }
    if (prompts_.Show("Do you want to apply changes?", PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    // A set that fails its check, or cannot be applied whole, keeps the window open.
    if (!ValidateGrids() || !ApplyChanges()) {
        Cancel = 1;
    }
}

// ---- Commands ---------------------------------------------------------------------------------

void frmClubParams::Command1_Click() {
    close();
}

void frmClubParams::mnuExit_Click() {
    close();
}

void frmClubParams::Command2_Click() {
    if (prompts_.Show("Abort edited and restore previous datas?", PromptButtons::YesNoCancel) ==
        PromptAnswer::Yes) {
        Form_Load();
    }
}

void frmClubParams::Command3_Click() {
    if (ValidateGrids()) {
        ApplyChanges();
    }
}

void frmClubParams::mnuHelp_Click() {
    txtDescription->setFocus();
    // Without the focus (the window not active) the open editor is hidden all the same.
    for (CellEditBox* e : {txtIronEdit, txtWoodEdit}) {
        e->hide();
    }
    ShowHelpFile(this, HelpFilePath());
}

// ---- Cell editing -------------------------------------------------------------------------------

void frmClubParams::FocusGridFromEditor(int index) {
    // A focused editor that hides passes the focus on along the tab order, to the window's
    // first box, and a screen reader would announce that box on the way. The grid, which
    // takes the focus after the editor in every case, takes it first, and the reader is moved
    // to its cell at once: a reader still on the editor would read its emptying out as blank.
    if (Editor(index)->hasFocus()) {
        Grid(index)->setFocus();
        Grid(index)->AnnounceCurrentCell();
    }
}

void frmClubParams::HideEditor(int index) {
    FocusGridFromEditor(index);
    Editor(index)->hide();
}

void frmClubParams::EnterCell(int index) {
    ClubGrid* grid = Grid(index);
    CellEditBox* ed = Editor(index);
    // Hidden first: a screen reader would read out the emptying of a focused editor.
    HideEditor(index);
    ed->clear();
    grid->Tag = grid->Text();
    grid->SetCellBackColor(kHighlight);
    grid->setFocus();
}

void frmClubParams::LeaveCell(int index) {
    ClubGrid* grid = Grid(index);
    CellEditBox* ed = Editor(index);
    FocusGridFromEditor(index);
    if (!ed->text().isEmpty()) {
        grid->SetText(NumberText(CellValue(ed->text())));
        ed->clear();
    }
    grid->SetCellBackColor(kNormalBack);
}

void frmClubParams::GridLostFocus(int index) {
    Grid(index)->SetCellBackColor(kNormalBack);
}

void frmClubParams::GridDblClick(int index) {
    if (Grid(index)->MouseRow() != 0) {
        int16_t g = static_cast<int16_t>(index);
        BeginCellEdit(g);
    }
}

void frmClubParams::GridKeyDown(int index, int16_t keyCode, int16_t /*shift*/) {
    if (keyCode == kVkF2) {
        int16_t g = static_cast<int16_t>(index);
        BeginCellEdit(g);
    }
}

void frmClubParams::GridKeyPress(int index, int& keyAscii) {
    ClubGrid* grid = Grid(index);
    int16_t g = static_cast<int16_t>(index);
    switch (keyAscii) {
    case kVkBack: {
        QString t = grid->Text();
        t.chop(1);
        grid->SetText(t);
        BeginCellEdit(g);
        break;
    }
    case kVkReturn:
        MoveToNextCell(g);
        break;
    case kVkEscape:
        break;
    default: {
        // The editor receives the same character from the cell as it opens, once it has the
        // focus (see BeginCellEdit).
        grid->SetText(QString(QChar(static_cast<char16_t>(keyAscii))));
        BeginCellEdit(g);
        break;
    }
    }
}

void frmClubParams::BeginCellEdit(int16_t& gridIndex) {
    if (gridIndex != 0 && gridIndex != 1) {
        return;
    }
    ClubGrid* grid = Grid(gridIndex);
    CellEditBox* ed = Editor(gridIndex);
    if (grid->Row() == 0) {
        return;
    }
    ed->setGeometry(grid->CellRect(client));
    // A screen reader names the editor after the cell it edits: its row's and column's
    // captions, "Head Weight No. 1".
    ed->setAccessibleName(grid->TextMatrix(grid->Row(), 0).simplified() + QLatin1Char(' ') +
                          grid->TextMatrix(0, grid->Col()).simplified());
    // The editor takes the focus before it takes the text: a screen reader that hears of a
    // change of its text or caret before its focus moves there without a word, and the focus
    // event that follows then goes unspoken. Nothing is drawn in between.
    ed->show();
    ed->raise();
    ed->setFocus();
    ed->setText(grid->Text());
    ed->setCursorPosition(static_cast<int>(ed->text().size()));
}

void frmClubParams::EditKeyDown(int index, int16_t keyCode, int16_t /*shift*/) {
    ClubGrid* grid = Grid(index);
    CellEditBox* ed = Editor(index);
    const int rows = grid->Rows();
    const int cols = grid->Cols();
    switch (keyCode) {
    case kVkEscape:
        ed->setText(grid->Tag);
        ed->setCursorPosition(static_cast<int>(ed->text().size()));
        break;
    case kVkLeft:
        if (ed->SelStart() == 0) {
            if (grid->Col() > 1) {
                grid->SetCol(grid->Col() - 1);
            } else if (grid->Row() > 1) {
                grid->SetRow(grid->Row() - 1);
                grid->SetCol(cols - 1);
            }
        }
        break;
    case kVkRight:
        if (ed->SelStart() == ed->text().size()) {
            if (grid->Col() < cols - 1) {
                grid->SetCol(grid->Col() + 1);
            } else if (grid->Row() < rows - 1) {
                grid->SetRow(grid->Row() + 1);
                grid->SetCol(1);
            }
        }
        break;
    case kVkUp:
        if (grid->Row() > 1) {
            grid->SetRow(grid->Row() - 1);
        }
        break;
    case kVkDown:
        if (grid->Row() < rows - 1) {
            grid->SetRow(grid->Row() + 1);
        }
        break;
    default:
        break;
    }
}

void frmClubParams::EditKeyPress(int index, int& keyAscii) {
    ClubGrid* grid = Grid(index);
    CellEditBox* ed = Editor(index);
    switch (keyAscii) {
    case kVkReturn: {
        keyAscii = 0;
        grid->SetText(NumberText(CellValue(ed->text()))); // an empty text is 0
        HideEditor(index);
        int16_t g = static_cast<int16_t>(index);
        MoveToNextCell(g);
        grid->setFocus();
        break;
    }
    case kVkBack: {
        // The cell shows its text without the character before the caret (before the
        // selection, when text is selected); at position 0 it keeps what it shows. The box
        // then removes its own character.
        const int p = ed->SelStart();
        if (p == 0) {
            break;
        }
        // A cell shorter than p shows fewer characters than the editor holds (a trailing
        // point or leading blanks were dropped from it): the editor's text stands in.
        const QString text = grid->Text().size() >= p ? grid->Text() : ed->text();
        grid->SetText(NumberText(CellValue(text.left(p - 1) + text.mid(p))));
        break;
    }
    case kVkEscape:
        // KeyDown has just put the entry text back into the editor; an empty one is 0.
        grid->SetText(NumberText(CellValue(ed->text())));
        break;
    default:
        // The box has not yet taken the key; what it makes of it (a character, a deletion,
        // a cut, a paste, an undo, or nothing) is shown once the text has changed.
        break;
    }
}

void frmClubParams::EditTextEdited(int index) {
    CellEditBox* ed = Editor(index);
    if (ed->PressedChar() == kVkBack || ed->text().isEmpty()) {
        return;
    }
    Grid(index)->SetText(NumberText(CellValue(ed->text())));
}

void frmClubParams::EditLostFocus(int index) {
    Editor(index)->hide();
}

void frmClubParams::MoveToNextCell(int16_t& gridIndex) {
    if (gridIndex != 0 && gridIndex != 1) {
        return;
    }
    ClubGrid* grid = Grid(gridIndex);
    const int rows = grid->Rows();
    const int cols = grid->Cols();
    grid->SetRedraw(false);
    if (gridIndex == 0) {
        if (grid->Col() < cols - 1) {
            grid->SetCol(grid->Col() + 1);
        } else if (grid->Row() < rows - 1) {
            grid->SetRow(grid->Row() + 1);
            grid->SetCol(1);
        }
    } else if (grid->Row() < rows - 1) {
        grid->SetRow(grid->Row() + 1);
    }
    grid->SetRedraw(true);
}

// ---- Clubs files
// ----------------------------------------------------------------------------------

void frmClubParams::mnuOpenClub_Click() {
    try {
        RunFileDialog(dialogs_, settings_, FileDialogKind::Open, kOpenTitle, kOpenFilter,
                      [this](const QString& name) {
                          if (!HasExtension(name, "clb")) {
                              prompts_.Show("The file type is not correct!", PromptButtons::Ok);
                              return;
                          }
                          LoadClubsFile(name);
                          setWindowTitle(QString(kClubParamsCaption) + " - " + name);
                      });
    } catch (const std::exception& e) {
        prompts_.Show(QString::fromUtf8(e.what()), PromptButtons::Ok);
    }
}

void frmClubParams::LoadClubsFile(const QString& fileName) {
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || !info.isFile()) {
        prompts_.Show("File not found!", PromptButtons::Ok);
        return;
    }
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        prompts_.Show("File mismatch!", PromptButtons::Ok);
        return;
    }
    // No record is longer than this; anything after the record is ignored.
    const QByteArray data = f.read(static_cast<qint64>(kMaxClubsFileSize));
    const bool failed = f.error() != QFileDevice::NoError;
    f.close();
    if (failed) {
        prompts_.Show("File mismatch!", PromptButtons::Ok);
        return;
    }
    const ClubSet set = DecodeClubsFile(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<size_t>(data.size())));
    if (!ShownClubsAreFinite(set)) {
        prompts_.Show("File mismatch!", PromptButtons::Ok);
        return;
    }
    FillFromSet(set);
}

void frmClubParams::mnuSave_Click() {
    if (ValidateGrids() && ApplyChanges()) {
        SaveClubsFile();
    }
}

void frmClubParams::SaveClubsFile() {
    try {
        RunFileDialog(dialogs_, settings_, FileDialogKind::Save, kSaveTitle, kSaveFilter,
                      [this](const QString& name) {
                          const ClubSet& set = GlobalClubSet();
                          if (HasExtension(name, "clb")) {
                              // The record cannot hold a longer comment; cutting its tail
                              // would lose what the user wrote.
                              if (ToAnsi(set.ClubSetComment).size() > kMaxClubsTextBytes) {
                                  prompts_.Show(kCommentTooLong, PromptButtons::Ok);
                                  return;
                              }
                              if (!MayWriteInCodePage(prompts_, "clubs file", SetTexts(set))) {
                                  return;
                              }
                              const std::vector<std::uint8_t> record = EncodeClubsFile(set);
                              QByteArray bytes(reinterpret_cast<const char*>(record.data()),
                                               static_cast<qsizetype>(record.size()));
                              // The record goes over the start of an existing file, whose
                              // bytes beyond it stay.
                              const QByteArray old = ReadOldFile(name);
                              if (old.size() > bytes.size()) {
                                  bytes += old.mid(bytes.size());
                              }
                              SaveWholeFile(name, bytes);
                          } else if (HasExtension(name, "txt")) {
                              ClubGridText irons(kClubGridRows), woods(kClubGridRows);
                              for (int r = 0; r < kClubGridRows; ++r) {
                                  for (int c = 0; c < kIronGridCols; ++c) {
                                      irons[static_cast<std::size_t>(r)].push_back(
                                          S(GridIrons->TextMatrix(r, c)));
                                  }
                                  for (int c = 0; c < kWoodGridCols; ++c) {
                                      woods[static_cast<std::size_t>(r)].push_back(
                                          S(GridWoods->TextMatrix(r, c)));
                                  }
                              }
                              std::string typed = SetTexts(set);
                              for (const ClubGridText* grid : {&irons, &woods}) {
                                  for (const auto& row : *grid) {
                                      for (const std::string& cell : row) {
                                          typed += cell;
                                      }
                                  }
                              }
                              if (!MayWriteInCodePage(prompts_, "text file", typed)) {
                                  return;
                              }
                              const std::string text = ExportClubsText(set, irons, woods);
                              SaveWholeFile(name, QByteArray::fromStdString(text));
                          } else {
                              prompts_.Show("The file type is not support!", PromptButtons::Ok);
                              return;
                          }
                          setWindowTitle(QString(kClubParamsCaption) + " - " + name);
                          if (mainWindow_) {
                              mainWindow_->setWindowTitle(Q(ClubSetCaption(set)));
                          }
                      });
    } catch (const std::exception& e) {
        // The file is not written (an existing one keeps its old content), the captions and
        // the remembered folder stay as they were; the user learns that nothing was saved.
        prompts_.Show(QString::fromUtf8(e.what()), PromptButtons::Ok);
    }
}

} // namespace cw
