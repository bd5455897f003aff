// Where the print preview gets its printer: the system's default printer in the program, a
// PDF file in the tests. The factory also says whether the print system takes the report.
#pragma once

#include <QPrinter>
#include <memory>

namespace cw {

// What the print system says of a printer before a report is sent to it.
enum class PrinterState {
    Accepting,
    NotAccepting, // its queue refuses new jobs (or the print system no longer knows it)
};

class PrinterFactory {
public:
    virtual ~PrinterFactory();
    // A new printer, or nullptr when none is available.
    virtual std::unique_ptr<QPrinter> Create() = 0;
    // Whether the print system takes jobs for the printer now. Files always do.
    virtual PrinterState State(const QPrinter& printer);
    // Asked once the document has been ended: whether the print system took the job.
    virtual bool JobTaken(const QPrinter& printer);
};

// The system's default printer (else its first) at its high resolution, asked through CUPS.
class SystemPrinterFactory : public PrinterFactory {
public:
    // nullptr when the print system cannot be reached or has no printer: Qt would then fall
    // back to writing a PDF file that nobody named.
    std::unique_ptr<QPrinter> Create() override;
    PrinterState State(const QPrinter& printer) override;
    bool JobTaken(const QPrinter& printer) override;
};

} // namespace cw
