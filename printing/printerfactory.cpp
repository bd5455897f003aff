#include "printing/printerfactory.h"

#include <cstring>
#include <cups/cups.h>

namespace cw {

namespace {

// A system printer that Qt hands to CUPS, as opposed to one writing a file.
bool IsSystemPrinter(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

} // namespace

PrinterFactory::~PrinterFactory() = default;

PrinterState PrinterFactory::State(const QPrinter&) {
    return PrinterState::Accepting;
}

bool PrinterFactory::JobTaken(const QPrinter&) {
    return true;
}

std::unique_ptr<QPrinter> SystemPrinterFactory::Create() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!IsSystemPrinter(*printer)) {
        return nullptr;
    }
    return printer;
}

PrinterState SystemPrinterFactory::State(const QPrinter& printer) {
    if (!IsSystemPrinter(printer)) {
        return PrinterState::Accepting;
    }
    // Qt names an instance of a queue "queue/instance".
    const QString name = printer.printerName();
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = name.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr) {
        return PrinterState::NotAccepting;
    }
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting != nullptr && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return refuses ? PrinterState::NotAccepting : PrinterState::Accepting;
}

bool SystemPrinterFactory::JobTaken(const QPrinter& printer) {
    if (!IsSystemPrinter(printer)) {
        return true;
    }
    // Qt hands the finished document to CUPS as the last step of ending it, on this thread,
    // and does not look at the answer; CUPS keeps it as the thread's last status.
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace cw
