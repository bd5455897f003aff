// Where the print preview gets its printer: the system's default printer in the program, a
// PDF file in the tests.
#pragma once

#include <QPrinter>
#include <memory>

namespace cw {

class PrinterFactory {
public:
    virtual ~PrinterFactory();
    // A new printer, or nullptr when none is available.
    virtual std::unique_ptr<QPrinter> Create() = 0;
};

// The system's default printer at its high resolution.
class SystemPrinterFactory : public PrinterFactory {
public:
    std::unique_ptr<QPrinter> Create() override;
};

} // namespace cw
