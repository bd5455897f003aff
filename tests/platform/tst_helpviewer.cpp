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

#include "support/darkpalette.h"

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
