#include "app/frmsplash.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/numtext.h"
#include "platform/designcolors.h"
#include "platform/fonts.h"
#include "platform/links.h"
#include "platform/screenfit.h"
#include "platform/surface.h"

namespace cw {

namespace {

constexpr const char* kWarningText = "Model estimates, not measurements.";
constexpr int kTickInterval = 100; // ms
constexpr int16_t kLastTick = 50;  // the tick after this one closes the window

void Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
}

// Widens a centred label about its centre when its caption needs more room than the design
// width, so that a longer title or version number is not clipped.
void FitCaption(QLabel* label, double left, double width) {
    const int designLeft = TwipsToPixels(left);
    const int designWidth = TwipsToPixels(width);
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (needed <= designWidth) {
        label->setGeometry(designLeft, label->y(), designWidth, label->height());
        return;
    }
    const int grownLeft = designLeft - (needed - designWidth) / 2;
    label->setGeometry(grownLeft, label->y(), needed, label->height());
}

// The splash picture: a drive climbing out of a fairway into a black sky, in the colours of
// the trajectory chart (black plot area, grey grid, the red of data set 1, white marks).
class SplashPicture : public QWidget {
public:
    explicit SplashPicture(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double h = height();
        const double ground = h * 0.80; // top of the fairway

        p.fillRect(rect(), Qt::black);

        // Grid of the chart in the sky.
        p.setPen(QPen(ToQColor(Rgb(80, 80, 80)), 1, Qt::DotLine));
        for (int i = 1; i < 8; ++i) {
            const double x = w * i / 8.0;
            p.drawLine(QPointF(x, 0), QPointF(x, ground));
        }
        for (int j = 1; j < 4; ++j) {
            const double y = ground * j / 4.0;
            p.drawLine(QPointF(0, y), QPointF(w, y));
        }

        // Fairway with mowing stripes, and the rough beyond it.
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(0, ground, w, h - ground), QColor(24, 110, 36));
        const int stripes = 8;
        for (int i = 0; i < stripes; i += 2) {
            QPolygonF stripe;
            const double x0 = w * i / stripes;
            const double x1 = w * (i + 1) / stripes;
            stripe << QPointF(x0, ground) << QPointF(x1, ground) << QPointF(x1 - w * 0.05, h)
                   << QPointF(x0 - w * 0.05, h);
            p.setBrush(QColor(34, 139, 48));
            p.drawPolygon(stripe);
        }
        p.fillRect(QRectF(0, ground - 1, w, 2), QColor(14, 80, 24));

        // The flight: rises, peaks past the middle and falls more steeply.
        const double teeX = w * 0.08;
        const double landX = w * 0.86;
        const double apex = ground - h * 0.42;
        auto flight = [&](double t) {
            const double shape = t * (1.0 - t) * (1.0 + 2.0 * t); // peaks near t = 0.61
            return QPointF(teeX + (landX - teeX) * t, ground - (ground - apex) * shape / 0.71);
        };
        QPainterPath path(flight(0.0));
        for (int i = 1; i <= 60; ++i) {
            path.lineTo(flight(i / 60.0));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ToQColor(Rgb(255, 0, 0)), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);

        // Landing mark, flag, tee.
        const double r = std::max(2.0, h * 0.025);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(landX - r * 2, ground - r * 2), QPointF(landX + r * 2, ground + r * 2));
        p.drawLine(QPointF(landX - r * 2, ground + r * 2), QPointF(landX + r * 2, ground - r * 2));
        const double pinX = w * 0.93;
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(pinX, ground), QPointF(pinX, ground - h * 0.28));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 215, 0));
        QPolygonF flag;
        flag << QPointF(pinX, ground - h * 0.28) << QPointF(pinX - w * 0.06, ground - h * 0.245)
             << QPointF(pinX, ground - h * 0.21);
        p.drawPolygon(flag);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(teeX - 1, ground - r * 0.5, 2, r * 1.5));

        // The ball, on its way down.
        const QPointF ball = flight(0.74);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QPointF(ball.x(), ground + h * 0.05), r * 1.4, r * 0.5);
        p.setPen(QPen(QColor(190, 190, 190), 0.8));
        p.setBrush(Qt::white);
        p.drawEllipse(ball, r * 1.4, r * 1.4);
    }
};

} // namespace

frmSplash::frmSplash(Prompts& prompts, std::function<bool()> mainWindowLoaded,
                     std::function<void()> showMainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), prompts_(prompts),
      mainWindowLoaded_(std::move(mainWindowLoaded)), showMainWindow_(std::move(showMainWindow)) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(kAppTitle);
    // Closing the splash at start-up must not end the program: the main window follows it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(TwipsToPixels(7380), TwipsToPixels(4335));
    FitToScreenWhenShown(this);

    // The window's colours: the system's window background and window text as the design has
    // them, so that the blue web address beside them reads the same under every desktop
    // scheme. The frame and the labels inside take them from the window.
    QPalette pal = DesignPalette();
    pal.setColor(QPalette::Window, DesignSystemColor(kSysWindow));
    pal.setColor(QPalette::WindowText, DesignSystemColor(kSysWindowText));
    setPalette(pal);
    setAutoFillBackground(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Place(Frame1, 135, 97, 7080, 4095);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

    lblProductName = new QLabel(QStringLiteral("Carrywise"), Frame1);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setFont(DesignFont(QStringLiteral("Arial"), 20.25, true));
    lblProductName->setAlignment(centred);
    Place(lblProductName, 1898, 360, 3585, 480);

    lblVersion = new QLabel(QStringLiteral("Version 1.0"), Frame1);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(DesignFont(QStringLiteral("Arial"), 12, true));
    lblVersion->setAlignment(centred);
    Place(lblVersion, 3053, 900, 1275, 285);

    Picture1 = new SplashPicture(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setCursor(Qt::PointingHandCursor);
    Place(Picture1, 1815, 1200, 3750, 2085);

    Label1 = new QLabel(QString::fromLatin1(kSplashWebText), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(DesignFont(QStringLiteral("Arial"), 9.75, true));
    Label1->setAlignment(centred);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, ToQColor(Rgb(0, 0, 255)));
    Label1->setPalette(blue);
    Label1->setCursor(Qt::PointingHandCursor);
    Place(Label1, 2258, 3420, 2865, 240);

    lblWarning = new QLabel(QString::fromLatin1(kWarningText), Frame1);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    lblWarning->setAlignment(centred);
    Place(lblWarning, 2325, 3735, 2730, 210);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Every caption labels the window itself, which names them all in its description: a screen
    // reader then reads that, where it would otherwise pick out the loose captions it finds long
    // enough (the notice, never the title or version).
    for (QLabel* l : {lblProductName, lblVersion, Label1, lblWarning}) {
        l->setBuddy(this);
    }

    // A click on a control inside the frame is the control's own: it must not reach the
    // frame, which closes the window on a click.
    for (QWidget* w :
         {static_cast<QWidget*>(lblProductName), static_cast<QWidget*>(lblVersion), Picture1,
          static_cast<QWidget*>(Label1), static_cast<QWidget*>(lblWarning)}) {
        w->setAttribute(Qt::WA_NoMousePropagation);
    }
    // The window sees every typed key before its controls, and the clicks of the frame, the
    // picture and the web address.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
}

void frmSplash::ShowModeless() {
    Form_Load();
    CentreOnScreen();
    show();
    activateWindow();
}

void frmSplash::ShowModal() {
    if (isVisible()) {
        hide();
    }
    Form_Load();
    CentreOnScreen();
    exec();
}

void frmSplash::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

// ---- Handlers -------------------------------------------------------------------------------

void frmSplash::Form_Load() {
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(CARRYWISE_VERSION_MAJOR)
                            .arg(CARRYWISE_VERSION_MINOR)
                            .arg(CARRYWISE_VERSION_PATCH));
    lblProductName->setText(QString::fromLatin1(kAppTitle));
    FitCaption(lblVersion, 3053, 1275);
    FitCaption(lblProductName, 1898, 3585);
    // A screen reader announces the window by its title and description; the labels themselves
    // never take the focus, so the description carries what the window shows at a glance.
    setAccessibleDescription(
        QStringLiteral("%1, %2. %3").arg(lblVersion->text(), Label1->text(), lblWarning->text()));
    SplashTicks = 0;
    loaded_ = true;
    Timer1->start();
}

void frmSplash::Form_KeyPress(int16_t /*KeyAscii*/) {
    Unload();
}

void frmSplash::Frame1_Click() {
    Unload();
}

void frmSplash::Picture1_Click() {
    Unload();
}

void frmSplash::Label1_Click() {
    // Either way the splash carries on.
    OpenLinkOrReport(QString::fromLatin1(kSplashWebAddress), prompts_);
}

void frmSplash::Timer1_Timer() {
    if (SplashTicks < kLastTick) {
        ++SplashTicks;
    } else {
        Unload();
    }
}

void frmSplash::Form_Unload(int16_t& /*Cancel*/) {
    // At start-up the main window follows the splash; as the About box nothing more happens.
    const bool mainLoaded = mainWindowLoaded_ && mainWindowLoaded_();
    if (!mainLoaded && showMainWindow_) {
        showMainWindow_();
    }
}

// ---- Closing and event routing --------------------------------------------------------------

void frmSplash::Unload() {
    if (!loaded_) {
        return;
    }
    loaded_ = false;
    Timer1->stop();
    done(0); // hides the window; ends the wait of a modal showing
    int16_t cancel = 0;
    Form_Unload(cancel);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty()) {
            Form_KeyPress(static_cast<int16_t>(key->text().at(0).unicode()));
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() != Qt::LeftButton || !widget ||
            !widget->rect().contains(mouse->position().toPoint())) {
            return false;
        }
        if (watched == Frame1) {
            Frame1_Click();
            return true;
        }
        if (watched == Picture1) {
            Picture1_Click();
            return true;
        }
        if (watched == Label1) {
            Label1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSplash::keyPressEvent(QKeyEvent* e) {
    if (!e->text().isEmpty()) {
        Form_KeyPress(static_cast<int16_t>(e->text().at(0).unicode()));
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmSplash::closeEvent(QCloseEvent* e) {
    // However the window is closed, it unloads the same way (and the main window follows).
    Unload();
    e->accept();
}

void frmSplash::reject() {
    if (loaded_) {
        Unload();
        return;
    }
    QDialog::reject();
}

} // namespace cw
