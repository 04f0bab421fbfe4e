// Every test program takes its locale from the environment, as the host program does (through
// QApplication), so that a conversion that follows the process locale fails under pt_BR.UTF-8.
#include <clocale>

namespace {
const bool localeSet = std::setlocale(LC_ALL, "") != nullptr;
} // namespace
