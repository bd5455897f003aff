#include "platform/helpviewer.h"

#include "platform/accessibility.h"
#include "platform/buttonkeys.h"
#include "platform/designcolors.h"
#include "platform/links.h"
#include "platform/prompts.h"
#include "platform/screenfit.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <chm_lib.h>
#include <memory>
#include <optional>
#include <utility>

namespace cw {

namespace {

constexpr auto kScheme = "chm";

std::function<void(QWidget*, const QString&)>& TestOpener() {
    static std::function<void(QWidget*, const QString&)> opener;
    return opener;
}

struct ChmCloser {
    void operator()(chmFile* file) const { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, ChmCloser>;

// One topic of the contents file: its title and the page it shows.
struct Topic {
    QString title;
    QString page;
};

// The pages of one compiled help file, read through chmlib.
class ChmArchive {
public:
    bool Open(const QString& path) {
        handle_.reset();
        if (QFile::exists(path)) {
            handle_.reset(chm_open(QFile::encodeName(path).constData()));
        }
        return handle_ != nullptr;
    }

    bool IsOpen() const { return handle_ != nullptr; }

    // The object at `objectPath` ("/index.htm"); false when the file does not hold it.
    bool Read(const QString& objectPath, QByteArray& data) const {
        data.clear();
        if (!handle_) {
            return false;
        }
        chmUnitInfo info{};
        const QByteArray name = objectPath.toUtf8();
        if (chm_resolve_object(handle_.get(), name.constData(), &info) != CHM_RESOLVE_SUCCESS) {
            return false;
        }
        if (info.length > static_cast<LONGUINT64>(64 * 1024 * 1024)) {
            return false;
        }
        data.resize(static_cast<qsizetype>(info.length));
        if (info.length == 0) {
            return true;
        }
        const LONGINT64 got =
            chm_retrieve_object(handle_.get(), &info, reinterpret_cast<unsigned char*>(data.data()),
                                0, static_cast<LONGINT64>(info.length));
        if (got != static_cast<LONGINT64>(info.length)) {
            data.clear();
            return false;
        }
        return true;
    }

    // The default topic as the #SYSTEM file names it, else the first page of the contents,
    // else the first HTML page in the file.
    QString DefaultTopic() const {
        if (const QString topic = SystemEntry(2); !topic.isEmpty()) {
            return Normalised(topic);
        }
        const QList<Topic> topics = Contents();
        if (!topics.isEmpty()) {
            return topics.first().page;
        }
        return FirstHtmlPage();
    }

    // The topics of the contents file (.hhc), in their order.
    QList<Topic> Contents() const {
        QString hhc = SystemEntry(0);
        if (hhc.isEmpty()) {
            hhc = FirstObjectEndingIn(".hhc");
        }
        QByteArray data;
        if (hhc.isEmpty() || !Read(Normalised(hhc), data)) {
            return {};
        }
        QList<Topic> topics;
        static const QRegularExpression object(
            QStringLiteral("<object[^>]*text/sitemap[^>]*>(.*?)</object>"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression param(
            QStringLiteral("<param\\s+name\\s*=\\s*\"([^\"]*)\"\\s+value\\s*=\\s*\"([^\"]*)\""),
            QRegularExpression::CaseInsensitiveOption);
        const QString text = QString::fromUtf8(data);
        for (auto it = object.globalMatch(text); it.hasNext();) {
            const QString body = it.next().captured(1);
            Topic topic;
            for (auto p = param.globalMatch(body); p.hasNext();) {
                const auto m = p.next();
                if (m.captured(1).compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
                    topic.title = m.captured(2);
                } else if (m.captured(1).compare(QLatin1String("Local"), Qt::CaseInsensitive) ==
                           0) {
                    topic.page = Normalised(m.captured(2));
                }
            }
            if (!topic.title.isEmpty() && !topic.page.isEmpty()) {
                topics.append(topic);
            }
        }
        return topics;
    }

    // The title that the #SYSTEM file gives the help file.
    QString Title() const { return SystemEntry(3); }

private:
    static QString Normalised(QString page) {
        return page.startsWith(QLatin1Char('/')) ? page : QLatin1Char('/') + page;
    }

    // An entry of the #SYSTEM file: after a 4-byte version, records of a 16-bit code, a
    // 16-bit length and that many bytes (a zero-terminated text for the codes used here).
    QString SystemEntry(quint16 wanted) const {
        QByteArray data;
        if (!Read(QStringLiteral("/#SYSTEM"), data)) {
            return {};
        }
        const auto byteAt = [&data](qsizetype i) { return static_cast<quint8>(data.at(i)); };
        qsizetype pos = 4;
        while (pos + 4 <= data.size()) {
            const quint16 code = static_cast<quint16>(byteAt(pos) | (byteAt(pos + 1) << 8));
            const quint16 length = static_cast<quint16>(byteAt(pos + 2) | (byteAt(pos + 3) << 8));
            pos += 4;
            if (pos + length > data.size()) {
                break;
            }
            if (code == wanted) {
                QByteArray value = data.mid(pos, length);
                const qsizetype end = value.indexOf('\0');
                if (end >= 0) {
                    value.truncate(end);
                }
                return QString::fromUtf8(value);
            }
            pos += length;
        }
        return {};
    }

    QString FirstObjectEndingIn(const QString& suffix) const {
        struct Search {
            QString suffix;
            QString found;
        } search{suffix, {}};
        if (!handle_) {
            return {};
        }
        chm_enumerate(
            handle_.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
            [](chmFile*, chmUnitInfo* info, void* context) -> int {
                auto* s = static_cast<Search*>(context);
                const QString path = QString::fromUtf8(info->path);
                if (path.endsWith(s->suffix, Qt::CaseInsensitive)) {
                    s->found = path;
                    return CHM_ENUMERATOR_SUCCESS;
                }
                return CHM_ENUMERATOR_CONTINUE;
            },
            &search);
        return search.found;
    }

    QString FirstHtmlPage() const {
        const QString htm = FirstObjectEndingIn(QStringLiteral(".htm"));
        return htm.isEmpty() ? FirstObjectEndingIn(QStringLiteral(".html")) : htm;
    }

    ChmHandle handle_;
};

// The page view: every page, style sheet and image comes out of the help file.
//
// The page is read from the keyboard as a read-only document in a browser's caret mode: the
// arrow keys, Page Up and Page Down, Home and End (with Ctrl for the whole page) move a caret,
// and a screen reader, told of every move, reads the line, word or character reached. Tab and
// Shift+Tab go from link to link, each told with its text selected, and Enter follows it.
class ChmBrowser : public QTextBrowser {
public:
    ChmBrowser(const ChmArchive& archive, QWidget* parent)
        : QTextBrowser(parent), archive_(archive) {
        setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    }

    // Puts the caret at the start of the page just shown, or at the place its link names
    // ("modes.htm#ball"), where the page was scrolled to; the scrolling stays as it is. Once the
    // page is in place (Back and Forward go on to bring back the scrolling and the link chosen
    // when the page was left) a reader in the page is told where its caret is, and of the page's
    // title, which the page carries as its description.
    void StartReadingAt(const QUrl& source) {
        const int place = source.hasFragment() ? AnchorPosition(source.fragment()) : 0;
        const int left = horizontalScrollBar()->value();
        const int top = verticalScrollBar()->value();
        QTextCursor cursor(document());
        cursor.setPosition(place);
        setTextCursor(cursor);
        horizontalScrollBar()->setValue(left);
        verticalScrollBar()->setValue(top);
        if (!announcing_) {
            announcing_ = true;
            QTimer::singleShot(0, this, [this] { AnnouncePage(); });
        }
    }

    QVariant loadResource(int type, const QUrl& name) override {
        QUrl url = name;
        if (url.isRelative()) {
            url = source().resolved(url);
        }
        if (url.scheme() != QLatin1String(kScheme)) {
            return {};
        }
        QByteArray data;
        if (!archive_.Read(url.path(), data)) {
            if (type == QTextDocument::HtmlResource) {
                return NotFoundPage(url.path());
            }
            return {};
        }
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
            return QString::fromUtf8(data);
        }
        return data;
    }

protected:
    // Tab and Shift+Tab choose the next or previous link; past the last link the focus goes on
    // to the next control of the window, as Qt has it. With no link chosen, Qt starts from the
    // top (bottom) of the page; a reader starts from the caret, where it has read to.
    bool focusNextPrevChild(bool next) override {
        const QTextCursor before = textCursor();
        const bool fromCaret = hasFocus() && !before.hasSelection();
        const int caret = before.position();
        if (fromCaret && !HasLinkPast(caret, next)) {
            return QTextEdit::focusNextPrevChild(next);
        }
        bool moved = QTextBrowser::focusNextPrevChild(next);
        const auto beforeTheCaret = [this, caret, next] {
            const QTextCursor chosen = textCursor();
            return chosen.hasSelection() &&
                   (next ? chosen.selectionStart() < caret : chosen.selectionStart() >= caret);
        };
        while (fromCaret && moved && hasFocus() && beforeTheCaret()) {
            moved = QTextBrowser::focusNextPrevChild(next);
        }
        // Qt marks the link chosen without a word to assistive technology.
        if (hasFocus() && textCursor().hasSelection()) {
            ReportCaret();
        }
        return moved;
    }

private:
    // Tells assistive technology where the caret is, and what it selects (a link chosen).
    void ReportCaret() {
        const QTextCursor cursor = textCursor();
        QAccessibleTextCursorEvent caret(this, cursor.position());
        QAccessible::updateAccessibility(&caret);
        if (cursor.hasSelection()) {
            QAccessibleTextSelectionEvent selected(this, cursor.selectionStart(),
                                                   cursor.selectionEnd());
            QAccessible::updateAccessibility(&selected);
        }
    }

    void AnnouncePage() {
        announcing_ = false;
        if (hasFocus()) {
            ReportCaret();
        }
        // The title goes last, so that a reader that speaks the description of the control it
        // is in as that changes ends on it.
        setAccessibleDescription(documentTitle());
    }

    // The first fragment of the page, in reading order, for which `wanted` holds.
    template <typename Wanted> std::optional<QTextFragment> FindFragment(Wanted wanted) const {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (wanted(it.fragment())) {
                    return it.fragment();
                }
            }
        }
        return std::nullopt;
    }

    // Whether a link starts after `caret` (next) or before it (previous).
    bool HasLinkPast(int caret, bool next) const {
        return FindFragment([caret, next](const QTextFragment& fragment) {
                   const QTextCharFormat format = fragment.charFormat();
                   return format.isAnchor() && format.hasProperty(QTextFormat::AnchorHref) &&
                          (next ? fragment.position() >= caret : fragment.position() < caret);
               })
            .has_value();
    }

    // Where the anchor `name` of the page is; the page's start if it has none.
    int AnchorPosition(const QString& name) const {
        const std::optional<QTextFragment> anchor =
            FindFragment([&name](const QTextFragment& fragment) {
                return fragment.charFormat().isAnchor() &&
                       fragment.charFormat().anchorNames().contains(name);
            });
        return anchor ? anchor->position() : 0;
    }

    static QString NotFoundPage(const QString& page) {
        return QStringLiteral("<html><body><h2>Page not found</h2><p>The page \"%1\" is not in "
                              "the help file.</p></body></html>")
            .arg(page.toHtmlEscaped());
    }

    const ChmArchive& archive_;
    bool announcing_ = false;
};

// The contents list. Qt tells assistive technology of the list as a whole as the focus comes in,
// and of its entry only as the entry changes: the entry follows, so that a reader names the
// topic shown. As the list marks the topic of a page shown from elsewhere (a link, Back), Qt
// would tell that its entry has the focus, and the reader would leave the page for the list:
// only the list with the focus tells of its entry.
class ContentsTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QTreeWidget::focusInEvent(event);
        // Once Qt has told of the list, which it does after this.
        QTimer::singleShot(0, this, [this] { AnnounceCurrentEntry(); });
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (hasFocus()) {
            QTreeWidget::currentChanged(current, previous);
        } else {
            // All that the tree view adds to this, with its entries drawn by their own cells
            // (no whole-row focus), is the focus event.
            QAbstractItemView::currentChanged(current, previous);
        }
    }

private:
    void AnnounceCurrentEntry() {
        const QModelIndex current = currentIndex();
        if (!QAccessible::isActive() || !hasFocus() || !current.isValid()) {
            return;
        }
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
        if (table == nullptr) {
            return;
        }
        int row = 0; // the entry's row as the list shows it
        for (QModelIndex above = indexAbove(current); above.isValid(); above = indexAbove(above)) {
            ++row;
        }
        QAccessibleInterface* entry = table->cellAt(row, current.column());
        if (entry == nullptr) {
            return;
        }
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(list->indexOfChild(entry));
        QAccessible::updateAccessibility(&focus);
    }
};

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
        setObjectName(QStringLiteral("helpWindow"));
        // Screen readers see the window it is, not an unnamed pane.
        SetAccessibleRole(this, QAccessible::Window);
        setWindowTitle(QStringLiteral("Carrywise Help"));
        resize(820, 600);
        FitToScreenWhenShown(this);

        auto* back = new QToolButton(this);
        back->setText(QStringLiteral("Back"));
        back->setObjectName(QStringLiteral("helpBack"));
        auto* forward = new QToolButton(this);
        forward->setText(QStringLiteral("Forward"));
        forward->setObjectName(QStringLiteral("helpForward"));
        auto* home = new QToolButton(this);
        home->setText(QStringLiteral("Home"));
        home->setObjectName(QStringLiteral("helpHome"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(back);
        buttons->addWidget(forward);
        buttons->addWidget(home);
        buttons->addStretch();

        topics_ = new ContentsTree(this);
        topics_->setObjectName(QStringLiteral("helpTopics"));
        topics_->setHeaderHidden(true);
        topics_->setRootIsDecorated(false);
        topics_->setAccessibleName(QStringLiteral("Contents"));
        browser_ = new ChmBrowser(archive_, this);
        browser_->setObjectName(QStringLiteral("helpBrowser"));
        browser_->setAccessibleName(QStringLiteral("Help page"));
        // The pages are printed-style documents: their own colours (dark blue headings, table
        // headings on light blue) were chosen for black text on white, which a dark desktop
        // scheme would turn into light text on dark grey.
        UseDesignPalette(browser_);
        // Links take their colour from the application's palette when a page is read in,
        // not from the browser's: they get the design's link blue here.
        browser_->document()->setDefaultStyleSheet(
            QStringLiteral("a { color: %1; }").arg(DesignPalette().color(QPalette::Link).name()));
        browser_->setOpenLinks(false);
        browser_->setOpenExternalLinks(false);

        auto* splitter = new QSplitter(this);
        splitter->addWidget(topics_);
        splitter->addWidget(browser_);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({230, 590});

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(splitter, 1);

        connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
        connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
        connect(home, &QToolButton::clicked, this, [this] { ShowDefaultTopic(); });
        // Links, Back, Forward, Home and the list itself all change the page through the
        // browser's source: the list follows it.
        connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::MarkTopicShown);
        connect(browser_, &QTextBrowser::sourceChanged, browser_, &ChmBrowser::StartReadingAt);
        connect(topics_, &QTreeWidget::itemActivated, this,
                [this](QTreeWidgetItem* item) { ShowItem(item); });
        connect(topics_, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { ShowItem(item); });
        back->setEnabled(false);
        forward->setEnabled(false);
        home_ = home;
        PressButtonsOnEnter(this);
    }

    // Opens (again) the help file and shows its default topic.
    void Load(const QString& path) {
        topics_->clear();
        const bool opened = archive_.Open(path);
        home_->setEnabled(opened);
        if (!opened) {
            browser_->setSource(QUrl());
            browser_->clearHistory();
            browser_->setHtml(
                QStringLiteral("<html><body><h2>Help is not available</h2>"
                               "<p>The help file \"%1\" could not be opened.</p></body></html>")
                    .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
            browser_->StartReadingAt(QUrl());
            topics_->setVisible(false);
            return;
        }
        const QString title = archive_.Title();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Carrywise Help") : title);
        for (const Topic& topic : archive_.Contents()) {
            auto* item = new QTreeWidgetItem(topics_, QStringList{topic.title});
            item->setData(0, Qt::UserRole, topic.page);
        }
        topics_->setVisible(topics_->topLevelItemCount() > 0);
        ShowDefaultTopic();
        browser_->clearHistory();
    }

private:
    static QUrl PageUrl(const QString& page) {
        QUrl url;
        url.setScheme(QLatin1String(kScheme));
        const qsizetype hash = page.indexOf(QLatin1Char('#'));
        url.setPath(hash < 0 ? page : page.left(hash));
        if (hash >= 0) {
            url.setFragment(page.mid(hash + 1));
        }
        return url;
    }

    void ShowDefaultTopic() {
        if (!archive_.IsOpen()) {
            return;
        }
        browser_->setSource(PageUrl(archive_.DefaultTopic()), QTextDocument::HtmlResource);
    }

    void ShowItem(QTreeWidgetItem* item) {
        if (item != nullptr) {
            browser_->setSource(PageUrl(item->data(0, Qt::UserRole).toString()),
                                QTextDocument::HtmlResource);
        }
    }

    // Highlights the contents entry of the page shown: the entry naming the page and its
    // anchor, else the entry of the page itself; none when the page has no entry.
    void MarkTopicShown(const QUrl& source) {
        QTreeWidgetItem* shown = nullptr;
        if (source.scheme() == QLatin1String(kScheme)) {
            const QString path = source.path();
            const QString withAnchor =
                source.hasFragment() ? path + QLatin1Char('#') + source.fragment() : path;
            for (int i = 0; i < topics_->topLevelItemCount() && shown == nullptr; ++i) {
                QTreeWidgetItem* item = topics_->topLevelItem(i);
                if (item->data(0, Qt::UserRole)
                        .toString()
                        .compare(withAnchor, Qt::CaseInsensitive) == 0) {
                    shown = item;
                }
            }
            for (int i = 0; i < topics_->topLevelItemCount() && shown == nullptr; ++i) {
                QTreeWidgetItem* item = topics_->topLevelItem(i);
                const QString page = item->data(0, Qt::UserRole).toString();
                if (page.section(QLatin1Char('#'), 0, 0).compare(path, Qt::CaseInsensitive) == 0) {
                    shown = item;
                }
            }
        }
        if (shown != nullptr) {
            topics_->setCurrentItem(shown);
            topics_->scrollToItem(shown);
        } else {
            topics_->selectionModel()->clear();
        }
    }

    // Links inside the help file load their page here; every other link goes to the desktop.
    void FollowLink(const QUrl& link) {
        QUrl url = link.isRelative() ? browser_->source().resolved(link) : link;
        const QString text = url.toString();
        // "ms-its:file.chm::/page.htm" and "mk:@MSITStore:file.chm::/page.htm" name a page of
        // a help file; pages of this one are shown here.
        if (const qsizetype sep = text.indexOf(QLatin1String("::/"));
            sep >= 0 &&
            (url.scheme() == QLatin1String("ms-its") || url.scheme() == QLatin1String("mk"))) {
            url = PageUrl(text.mid(sep + 2));
        }
        if (url.scheme() == QLatin1String(kScheme)) {
            browser_->setSource(url, QTextDocument::HtmlResource);
            return;
        }
        OpenLinkOrReport(text, prompts_);
    }

    MessageBoxPrompts prompts_{this};

    ChmArchive archive_;
    ChmBrowser* browser_ = nullptr;
    ContentsTree* topics_ = nullptr;
    QToolButton* home_ = nullptr;
};

QPointer<HelpWindow>& TheHelpWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

QString HelpFilePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Wenlorax.chm");
}

void ShowHelpFile(QWidget* caller, const QString& chmPath) {
    if (const auto& opener = TestOpener()) {
        opener(caller, chmPath);
        return;
    }
    // The help window belongs to the caller's window, so that it takes input also while
    // the caller is a modal window, and it goes when that window goes.
    QWidget* owner = caller != nullptr ? caller->window() : nullptr;
    QPointer<HelpWindow>& window = TheHelpWindow();
    if (window == nullptr) {
        window = new HelpWindow(owner);
    } else if (window->parentWidget() != owner) {
        const QRect geometry = window->geometry();
        window->setParent(owner, Qt::Window);
        window->setGeometry(geometry);
    }
    window->Load(chmPath);
    window->show();
    window->raise();
    window->activateWindow();
}

void SetHelpOpenerForTesting(std::function<void(QWidget*, const QString&)> opener) {
    TestOpener() = std::move(opener);
}

} // namespace cw
