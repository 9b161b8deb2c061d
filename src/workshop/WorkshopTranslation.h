#pragma once
// The fare tools' messages, which the workshop shows beside the stops, are
// English in their sources: the window shows them in Japanese, as the rest
// of the program speaks.
namespace workshop {

// Installs the Japanese texts once per application.
void installWorkshopTranslation();

} // namespace workshop
