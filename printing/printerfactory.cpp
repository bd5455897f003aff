#include "printing/printerfactory.h"

namespace cw {

PrinterFactory::~PrinterFactory() = default;

std::unique_ptr<QPrinter> SystemPrinterFactory::Create() {
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace cw
