// The help window: the compiled help file opens at its default topic, links inside the file
// load their page, other links go to the desktop (or a message says that none opens them), a bad
// file is reported in the window.
#include "platform/helpviewer.h"
#include "platform/links.h"
#include <QAccessible>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "support/accessevents.h"
#include "support/darkpalette.h"

#include <functional>
#include <set>

namespace {

const QString kHelpFile = QStringLiteral(CARRYWISE_HELP_FILE);

QWidget* HelpWindow() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("helpWindow")) {
            return w;
        }
    }
    return nullptr;
}

QTextBrowser* Browser() {
    QWidget* window = HelpWindow();
    return window ? window->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")) : nullptr;
}

// Clicks the first link of the shown page whose target is `href`.
bool ClickLink(QTextBrowser* browser, const QString& href) {
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) {
                continue;
            }
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position() + 1);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            // Through the window system, which holds back input from windows that a modal
            // window blocks.
            QWidget* viewport = browser->viewport();
            const QPoint at = browser->cursorRect(cursor).center() - QPoint(2, 0);
            QWindow* window = viewport->window()->windowHandle();
            const QPoint inWindow = viewport->mapTo(viewport->window(), at);
            QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
            QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
            return true;
        }
    }
    return false;
}

// Opens the help with the keyboard in its page, as Tab from the contents list leaves it.
QTextBrowser* OpenWithTheKeyboardInThePage() {
    cw::ShowHelpFile(nullptr, kHelpFile);
    QWidget* window = HelpWindow();
    QTextBrowser* browser = Browser();
    if (window == nullptr || browser == nullptr || !QTest::qWaitForWindowActive(window)) {
        return nullptr;
    }
    browser->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return browser->hasFocus() ? browser : nullptr;
}

// The text between `start` and `end` as a screen reader reads it through the page's text.
QString ReaderText(QWidget* w, int start, int end) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w)->textInterface();
    return text ? text->text(start, end) : QString();
}

// The selection a screen reader finds in the page: its text, or "" for none.
QString ReaderSelection(QWidget* w) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w)->textInterface();
    if (text == nullptr || text->selectionCount() != 1) {
        return {};
    }
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    return text->text(start, end);
}

// The caret places reported for `w` while it had the focus, in order.
std::vector<int> CaretsReported(const cw::FocusEvents& recorded, const QWidget* w) {
    std::vector<int> carets;
    for (const auto& change : recorded.textChanges) {
        if (change.object == w && change.focused && change.type == QAccessible::TextCaretMoved) {
            carets.push_back(change.caret);
        }
    }
    return carets;
}

// The text of the last selection reported for `w` while it had the focus, read as the reader
// reads it; "<none>" when no selection was reported.
QString LastSelectionReported(const cw::FocusEvents& recorded, QWidget* w) {
    for (auto it = recorded.textChanges.rbegin(); it != recorded.textChanges.rend(); ++it) {
        if (it->object == w && it->focused && it->type == QAccessible::TextSelectionChanged) {
            return ReaderText(w, it->selectionStart, it->selectionEnd);
        }
    }
    return QStringLiteral("<none>");
}

// The last description reported for `w` while it had the focus; "<none>" when none was.
QString LastDescriptionReported(const cw::FocusEvents& recorded, const QWidget* w) {
    for (auto it = recorded.descriptionChanges.rbegin(); it != recorded.descriptionChanges.rend();
         ++it) {
        if (it->object == w && it->focused) {
            return it->description;
        }
    }
    return QStringLiteral("<none>");
}

// Puts the page's caret just before `text`, where a reader reading down the page would be.
bool PutCaretBefore(QTextBrowser* browser, const QString& text) {
    const QTextCursor found = browser->document()->find(text);
    if (found.isNull()) {
        return false;
    }
    QTextCursor cursor(browser->document());
    cursor.setPosition(found.selectionStart());
    browser->setTextCursor(cursor);
    return true;
}

} // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        cw::SetHelpOpenerForTesting({});
        cw::SetLinkOpenerForTesting([this](const QString& link) {
            openedLinks_ << link;
            return true;
        });
        openedLinks_.clear();
    }
    void cleanup() {
        delete HelpWindow();
        cw::SetLinkOpenerForTesting({});
    }

    void helpFilePathIsInTheProgramFolder() {
        QCOMPARE(cw::HelpFilePath(), QCoreApplication::applicationDirPath() + "/Wenlorax.chm");
    }

    void opensAtTheDefaultTopic() {
        QVERIFY2(QFile::exists(kHelpFile), qPrintable(kHelpFile));
        cw::ShowHelpFile(nullptr, kHelpFile);
        QWidget* window = HelpWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Carrywise Help"));
        QTextBrowser* browser = Browser();
        QVERIFY(browser);
        QVERIFY(!browser->openLinks());
        QCOMPARE(browser->source().path(), QStringLiteral("/index.htm"));
        const QString text = browser->toPlainText();
        QVERIFY(text.contains("Carrywise 2.1.0"));
        QVERIFY(text.contains("Up to 24 shots"));
        QCOMPARE(browser->documentTitle(), QStringLiteral("Carrywise 2.1.0 \u2014 Overview"));

        // The picture and the style sheet come out of the help file too.
        const QVariant png =
            browser->loadResource(QTextDocument::ImageResource, QUrl("flight.png"));
        QCOMPARE(QImage::fromData(png.toByteArray()).size(), QSize(320, 96));
        QVERIFY(browser->loadResource(QTextDocument::StyleSheetResource, QUrl("style.css"))
                    .toString()
                    .contains("font-family"));

        // The contents list shows every topic and opens it.
        auto* topics = window->findChild<QTreeWidget*>(QStringLiteral("helpTopics"));
        QVERIFY(topics);
        QCOMPARE(topics->topLevelItemCount(), 10);
        QCOMPARE(topics->topLevelItem(9)->text(0), QStringLiteral("Printing"));
        emit topics->itemClicked(topics->topLevelItem(9), 0);
        QCOMPARE(browser->source().path(), QStringLiteral("/printing.htm"));

        // A second call raises the same window at the default topic again.
        cw::ShowHelpFile(nullptr, kHelpFile);
        QCOMPARE(HelpWindow(), window);
        QCOMPARE(browser->source().path(), QStringLiteral("/index.htm"));
    }

    // A screen reader meets a window named by its title, whose contents list and page are named
    // too, as every control the keyboard reaches in it.
    void screenReadersMeetANamedWindow() {
        cw::ShowHelpFile(nullptr, kHelpFile);
        QWidget* window = HelpWindow();
        QVERIFY(window);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Carrywise Help"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Browser())->text(QAccessible::Name),
                 QStringLiteral("Help page"));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(window) && !w->focusProxy()) {
                QVERIFY2(!QAccessible::queryAccessibleInterface(w)
                              ->text(QAccessible::Name)
                              .trimmed()
                              .isEmpty(),
                         qPrintable(w->objectName()));
            }
        }
    }

    // The pages keep the colours they were written with (dark blue headings, table headings
    // on light blue, black text on white) under a dark desktop scheme.
    void pagesKeepTheirColoursUnderADarkScheme() {
        const QPalette light = QApplication::palette();
        const auto page = [] {
            cw::ShowHelpFile(nullptr, kHelpFile);
            QTextBrowser* browser = Browser();
            QImage image = browser ? browser->grab().toImage() : QImage();
            delete HelpWindow();
            return image;
        };
        const QImage underLight = page();
        QApplication::setPalette(cw::DarkPalette());
        const QImage underDark = page();
        QApplication::setPalette(light);
        QVERIFY(!underLight.isNull());
        QVERIFY(underLight == underDark);
    }

    void linksInsideTheFileLoadTheirPage() {
        cw::ShowHelpFile(nullptr, kHelpFile);
        QTextBrowser* browser = Browser();
        QVERIFY(browser);
        QWidget* window = HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QVERIFY(ClickLink(browser, "inputs.htm"));
        QCOMPARE(browser->source().path(), QStringLiteral("/inputs.htm"));
        QVERIFY(browser->toPlainText().contains("0 to 22000"));

        // A link with a fragment, and one in the form that names the file and the page.
        emit browser->anchorClicked(QUrl("modes.htm#ball"));
        QCOMPARE(browser->source().path(), QStringLiteral("/modes.htm"));
        QCOMPARE(browser->source().fragment(), QStringLiteral("ball"));
        emit browser->anchorClicked(QUrl("ms-its:Wenlorax.chm::/clubs.htm"));
        QCOMPARE(browser->source().path(), QStringLiteral("/clubs.htm"));

        // A page the file does not hold is reported in the page view.
        emit browser->anchorClicked(QUrl("nowhere.htm"));
        QVERIFY(browser->toPlainText().contains("is not in the help file"));

        // Back goes through the pages seen; Return on the focused button presses it, as Space
        // does.
        auto* back = window->findChild<QToolButton*>(QStringLiteral("helpBack"));
        QVERIFY(back && back->isEnabled());
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Return);
        QCOMPARE(browser->source().path(), QStringLiteral("/clubs.htm"));

        // Links outside the file go to the desktop and leave the page as it is.
        QVERIFY(openedLinks_.isEmpty());
        emit browser->anchorClicked(QUrl("https://example.org/golf"));
        QCOMPARE(openedLinks_, QStringList{"https://example.org/golf"});
        QCOMPARE(browser->source().path(), QStringLiteral("/clubs.htm"));

        // Where no program of the desktop opens the link, a message box says so.
        cw::SetLinkOpenerForTesting([](const QString&) { return false; });
        QString shown;
        QTimer::singleShot(0, window, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        emit browser->anchorClicked(QUrl("https://example.org/golf"));
        QCOMPARE(shown,
                 QStringLiteral("No program of this desktop opens https://example.org/golf."));
        QCOMPARE(browser->source().path(), QStringLiteral("/clubs.htm"));
    }

    void theContentsListFollowsThePageShown() {
        cw::ShowHelpFile(nullptr, kHelpFile);
        QWidget* window = HelpWindow();
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QTextBrowser* browser = Browser();
        auto* topics = window->findChild<QTreeWidget*>(QStringLiteral("helpTopics"));
        auto* back = window->findChild<QToolButton*>(QStringLiteral("helpBack"));
        auto* forward = window->findChild<QToolButton*>(QStringLiteral("helpForward"));
        auto* home = window->findChild<QToolButton*>(QStringLiteral("helpHome"));
        QVERIFY(browser && topics && back && forward && home);
        // The highlighted entry, which is also where the arrow keys go on from; "" for none.
        auto marked = [topics]() -> QString {
            const QList<QTreeWidgetItem*> selected = topics->selectedItems();
            if (selected.isEmpty()) {
                return topics->currentItem() == nullptr ? QString() : QStringLiteral("<current>");
            }
            if (selected.size() > 1 || topics->currentItem() != selected.first()) {
                return QStringLiteral("<inconsistent>");
            }
            return selected.first()->text(0);
        };
        const QString overview = QStringLiteral("Overview");
        const QString inputs = QStringLiteral("Inputs and their ranges");
        const QString modes = QStringLiteral("Calculation modes and ball options");
        QCOMPARE(marked(), overview);

        QVERIFY(ClickLink(browser, "inputs.htm"));
        QCOMPARE(marked(), inputs);
        emit browser->anchorClicked(QUrl("modes.htm#ball")); // a place inside a page
        QCOMPARE(marked(), modes);
        emit browser->anchorClicked(QUrl("nowhere.htm")); // a page without entry
        QCOMPARE(marked(), QString());

        back->click();
        QCOMPARE(browser->source().path(), QStringLiteral("/modes.htm"));
        QCOMPARE(marked(), modes);
        back->click();
        QCOMPARE(marked(), inputs);
        forward->click();
        QCOMPARE(marked(), modes);
        forward->click();
        QCOMPARE(marked(), QString());
        home->click();
        QCOMPARE(marked(), overview);

        // A choice in the list is kept, and Back leaves it for the page before.
        emit topics->itemClicked(topics->topLevelItem(9), 0);
        QCOMPARE(marked(), QStringLiteral("Printing"));
        back->click();
        QCOMPARE(marked(), overview);
    }

    // The page is read with a caret, as a read-only document in a browser's caret mode: four
    // presses of Down take it through four lines, each place reported to the screen reader.
    void downReadsThePageLineByLine() {
        QTextBrowser* browser = OpenWithTheKeyboardInThePage();
        QVERIFY(browser);
        QVERIFY(browser->isReadOnly());
        cw::FocusEvents recorded;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(browser, Qt::Key_Down);
        }
        const std::vector<int> carets = CaretsReported(recorded, browser);
        QVERIFY2(carets.size() >= 3, qPrintable(QString::number(carets.size())));
        QVERIFY(std::set<int>(carets.begin(), carets.end()).size() >= 3);
        QCOMPARE(carets.back(), browser->textCursor().position());
        QVERIFY(browser->textCursor().position() > 0);
        QCOMPARE(browser->source().path(), QStringLiteral("/index.htm"));
    }

    // Every key that moves a caret moves the page's and is reported where it went.
    void everyCaretKeyIsReported_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("direction");   // 1 on through the page, -1 back
        QTest::addColumn<QString>("landsOn"); // "start", "end" of the page, or "" anywhere
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 1 << QString();
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << -1 << QString();
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 1 << QString();
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << -1 << QString();
        QTest::newRow("Ctrl+Right")
            << int(Qt::Key_Right) << int(Qt::ControlModifier) << 1 << QString();
        QTest::newRow("Ctrl+Left")
            << int(Qt::Key_Left) << int(Qt::ControlModifier) << -1 << QString();
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 1 << QString();
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << -1 << QString();
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 1 << QString();
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << -1 << QString();
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 1
                                  << QStringLiteral("end");
        QTest::newRow("Ctrl+Home")
            << int(Qt::Key_Home) << int(Qt::ControlModifier) << -1 << QStringLiteral("start");
    }
    void everyCaretKeyIsReported() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, direction);
        QFETCH(QString, landsOn);
        QTextBrowser* browser = OpenWithTheKeyboardInThePage();
        QVERIFY(browser);
        // Inside a line half way down the page.
        QVERIFY(PutCaretBefore(browser, QStringLiteral("shots, called")));
        QTest::keyClick(browser, Qt::Key_Right);
        const int before = browser->textCursor().position();
        cw::FocusEvents recorded;
        QTest::keyClick(browser, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const int after = browser->textCursor().position();
        QVERIFY2((after - before) * direction > 0,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        const std::vector<int> carets = CaretsReported(recorded, browser);
        QVERIFY(!carets.empty());
        QCOMPARE(carets.back(), after);
        if (landsOn == QLatin1String("start")) {
            QCOMPARE(after, 0);
        } else if (landsOn == QLatin1String("end")) {
            QCOMPARE(after, browser->document()->characterCount() - 1);
        }
        QCOMPARE(browser->source().path(), QStringLiteral("/index.htm"));
    }

    // Tab and Shift+Tab go from link to link of the page, each reported with its text selected;
    // Enter follows the link chosen.
    void tabGoesFromLinkToLinkAndEnterFollowsIt() {
        QTextBrowser* browser = OpenWithTheKeyboardInThePage();
        QVERIFY(browser);
        const QString inputsTitle = QStringLiteral("Inputs and their ranges");
        cw::FocusEvents recorded;
        for (const QString& link : {QStringLiteral("Overview"), QStringLiteral("Inputs"),
                                    QStringLiteral("Modes and ball")}) {
            recorded.textChanges.clear();
            QTest::keyClick(browser, Qt::Key_Tab);
            QVERIFY(browser->hasFocus());
            QCOMPARE(LastSelectionReported(recorded, browser), link);
            QCOMPARE(ReaderSelection(browser), link);
            QCOMPARE(CaretsReported(recorded, browser).back(), browser->textCursor().position());
        }
        recorded.textChanges.clear();
        QTest::keyClick(browser, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(LastSelectionReported(recorded, browser), QStringLiteral("Inputs"));
        QCOMPARE(ReaderSelection(browser), QStringLiteral("Inputs"));

        // Enter follows it as a click does: the new page is announced with the caret at its
        // start.
        recorded.textChanges.clear();
        QTest::keyClick(browser, Qt::Key_Return);
        QCOMPARE(browser->source().path(), QStringLiteral("/inputs.htm"));
        QVERIFY(browser->hasFocus());
        QCOMPARE(browser->documentTitle(), inputsTitle);
        QTRY_COMPARE(LastDescriptionReported(recorded, browser), inputsTitle);
        QCOMPARE(browser->textCursor().position(), 0);
        QVERIFY(!CaretsReported(recorded, browser).empty());
        QCOMPARE(CaretsReported(recorded, browser).back(), 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(browser)->text(QAccessible::Description),
                 inputsTitle);
        QVERIFY(openedLinks_.isEmpty());
    }

    // Tab goes on from the caret, as the reader left it: to the next link after it, and after the
    // last link out of the page as before; Shift+Tab to the link before it.
    void tabGoesOnFromTheCaret() {
        QTextBrowser* browser = OpenWithTheKeyboardInThePage();
        QVERIFY(browser);
        cw::FocusEvents recorded;
        QVERIFY(PutCaretBefore(browser, QStringLiteral("Up to 24 shots")));
        QTest::keyClick(browser, Qt::Key_Tab);
        QCOMPARE(LastSelectionReported(recorded, browser), QStringLiteral("data sets"));
        QVERIFY(PutCaretBefore(browser, QStringLiteral("Up to 24 shots")));
        QTest::keyClick(browser, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(LastSelectionReported(recorded, browser), QStringLiteral("Printing"));

        QTest::keyClick(browser, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(browser, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(LastSelectionReported(recorded, browser), QStringLiteral("back to the overview"));
        QTest::keyClick(browser, Qt::Key_Tab);
        QVERIFY(!browser->hasFocus());
        QCOMPARE(browser->source().path(), QStringLiteral("/index.htm"));
    }

    // A topic shown by a link, Back, Forward or Home while the keyboard is in the page is
    // announced in the page: its title as the page's description, the caret at its start, or,
    // back on a page left by a link, on that link as it was chosen.
    void aTopicShownIsAnnounced() {
        QTextBrowser* browser = OpenWithTheKeyboardInThePage();
        QVERIFY(browser);
        QWidget* window = HelpWindow();
        const QString overview = QStringLiteral("Carrywise 2.1.0 \u2014 Overview");
        const QString chart = QStringLiteral("The chart");
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(browser)->text(QAccessible::Description),
                     overview);
        QVERIFY(ClickLink(browser, "chart.htm"));
        QTest::keyClick(browser, Qt::Key_Down);
        QVERIFY(browser->textCursor().position() > 0);
        struct Step {
            const char* how;
            std::function<void()> act;
            QString title;
            QString chosen; // the link chosen, "" for none
        };
        const std::vector<Step> steps{
            {"Alt+Left", [browser] { QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier); },
             overview, QStringLiteral("Chart")},
            {"Alt+Right", [browser] { QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier); },
             chart, QString()},
            {"Home",
             [window] { window->findChild<QToolButton*>(QStringLiteral("helpHome"))->click(); },
             overview, QString()},
            {"a link to a place in a page",
             [browser] { emit browser->anchorClicked(QUrl("modes.htm#ball")); },
             QStringLiteral("Calculation modes and ball options"), QString()},
            {"a link and Enter",
             [browser] {
                 QTest::keyClick(browser, Qt::Key_Home, Qt::ControlModifier);
                 QTest::keyClick(browser, Qt::Key_Tab);
                 QTest::keyClick(browser, Qt::Key_Tab);
                 QTest::keyClick(browser, Qt::Key_Return);
             },
             QStringLiteral("Inputs and their ranges"), QString()},
        };
        for (const Step& step : steps) {
            cw::FocusEvents recorded;
            step.act();
            QTRY_VERIFY2(LastDescriptionReported(recorded, browser) == step.title, step.how);
            QVERIFY2(browser->hasFocus(), step.how);
            // The reader stays in the page: the contents list marks the topic without taking
            // the reader's focus.
            for (const cw::FocusEvents::Event& focus : recorded.events) {
                QVERIFY2(focus.object == browser, qPrintable(step.how + (" " + focus.name)));
            }
            QVERIFY2(browser->documentTitle() == step.title, step.how);
            const std::vector<int> carets = CaretsReported(recorded, browser);
            QVERIFY2(!carets.empty(), step.how);
            QVERIFY2(carets.back() == browser->textCursor().position(), step.how);
            if (step.chosen.isEmpty()) {
                // The start of the page, or of the place in it that the link names.
                const int caret = browser->textCursor().position();
                if (browser->source().hasFragment()) {
                    QVERIFY2(ReaderText(browser, caret, caret + 12) == "Ball options", step.how);
                } else {
                    QVERIFY2(caret == 0, step.how);
                }
            } else {
                QVERIFY2(LastSelectionReported(recorded, browser) == step.chosen, step.how);
                QVERIFY2(ReaderSelection(browser) == step.chosen, step.how);
            }
            QTest::keyClick(browser, Qt::Key_Down);
        }
    }

    // A topic chosen in the contents is shown with the caret at its start, and Tab into the page
    // names it; Tab back into the contents names the topic shown, not just the list.
    void theContentsAndThePageNameTheTopicAsTheKeyboardEnters() {
        QTextBrowser* browser = OpenWithTheKeyboardInThePage();
        QVERIFY(browser);
        QWidget* window = HelpWindow();
        auto* topics = window->findChild<QTreeWidget*>(QStringLiteral("helpTopics"));
        QVERIFY(topics);
        cw::FocusEvents recorded;
        QTest::keyClick(browser, Qt::Key_Tab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(topics));
        const auto named = [&recorded, topics] {
            const cw::FocusEvents::Event last = recorded.Last();
            if (last.object != topics || last.child < 0) {
                return QStringLiteral("<%1>").arg(last.name);
            }
            QAccessibleInterface* item =
                QAccessible::queryAccessibleInterface(topics)->child(last.child);
            return item && item->state().focused ? item->text(QAccessible::Name)
                                                 : QStringLiteral("<unfocused>");
        };
        QCOMPARE(named(), QStringLiteral("Overview"));

        // Down and Enter in the contents show the next topic; Tab names it in the page.
        QTest::keyClick(topics, Qt::Key_Down);
        QCOMPARE(named(), QStringLiteral("Inputs and their ranges"));
        QTest::keyClick(topics, Qt::Key_Return);
        QCOMPARE(browser->source().path(), QStringLiteral("/inputs.htm"));
        QCOMPARE(browser->textCursor().position(), 0);
        QTest::keyClick(topics, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(recorded.Last().object.data(), static_cast<QObject*>(browser));
        QCOMPARE(QAccessible::queryAccessibleInterface(browser)->text(QAccessible::Description),
                 QStringLiteral("Inputs and their ranges"));

        // From a button the focus comes into the contents at the topic shown too.
        auto* home = window->findChild<QToolButton*>(QStringLiteral("helpHome"));
        home->setFocus(Qt::TabFocusReason);
        QTest::keyClick(home, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(topics));
        QCOMPARE(named(), QStringLiteral("Inputs and their ranges"));
    }

    void aBadFileIsReportedInTheWindow() {
        QTemporaryDir dir;
        const QString missing = dir.filePath("Wenlorax.chm");
        cw::ShowHelpFile(nullptr, missing);
        QVERIFY(HelpWindow() && HelpWindow()->isVisible());
        QString text = Browser()->toPlainText();
        QVERIFY(text.contains("could not be opened"));
        QVERIFY(text.contains(missing));

        QFile junk(dir.filePath("junk.chm"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(5000, 'x'));
        junk.close();
        cw::ShowHelpFile(nullptr, junk.fileName());
        QVERIFY(Browser()->toPlainText().contains("could not be opened"));
        emit Browser()->anchorClicked(QUrl("index.htm"));
        QVERIFY(Browser()->toPlainText().contains("could not be opened") ||
                Browser()->toPlainText().contains("not in the help file"));

        // The same window shows the good file again.
        cw::ShowHelpFile(nullptr, kHelpFile);
        QCOMPARE(Browser()->source().path(), QStringLiteral("/index.htm"));
    }

    void helpOpensFromAModalWindowAndTakesInput() {
        QWidget main;
        main.show();
        QDialog dialog(&main);
        bool followed = false;
        QTimer::singleShot(0, &dialog, [&] {
            cw::ShowHelpFile(&dialog, kHelpFile);
            QTextBrowser* browser = Browser();
            if (browser && QTest::qWaitForWindowExposed(HelpWindow()) &&
                ClickLink(browser, "inputs.htm")) {
                followed = browser->source().path() == QLatin1String("/inputs.htm");
            }
            dialog.accept();
        });
        dialog.exec();
        QVERIFY(followed);
        // The help stays open after the modal window has closed.
        QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    }

    void theOpenerSeamRecordsCalls() {
        QList<QPair<QWidget*, QString>> calls;
        cw::SetHelpOpenerForTesting([&calls](QWidget* caller, const QString& path) {
            calls.append({caller, path});
        });
        QWidget caller;
        cw::ShowHelpFile(&caller, cw::HelpFilePath());
        cw::ShowHelpFile(nullptr, "other.chm");
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].first, &caller);
        QCOMPARE(calls[0].second, cw::HelpFilePath());
        QCOMPARE(calls[1].second, QStringLiteral("other.chm"));
        QVERIFY(!HelpWindow());
        cw::SetHelpOpenerForTesting({});
        cw::ShowHelpFile(&caller, kHelpFile);
        QVERIFY(HelpWindow());
        QCOMPARE(calls.size(), 2);
    }

private:
    QStringList openedLinks_;
};

QTEST_MAIN(HelpViewerTest)
#include "tst_helpviewer.moc"
