// Printers that write the report to a PDF file, and a way to act inside a modal window that a
// command opens (the print preview, the clubs editor) and close it again.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "printing/printerfactory.h"

namespace cw {

class PdfPrinters : public PrinterFactory {
public:
    explicit PdfPrinters(QString path) : path_(std::move(path)) {}
    std::unique_ptr<QPrinter> Create() override {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(path_);
        return p;
    }

private:
    QString path_;
};

// Once the event loop runs inside the application's active modal window, runs `inside` there
// and closes the window as its title bar button would.
inline void WhenModal(std::function<void(QDialog*)> inside) {
    QTimer::singleShot(0, [inside] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        inside(d);
        d->close();
    });
}

} // namespace cw
