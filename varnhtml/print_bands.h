// Printing a viewer form's message with the host's page header and the
// page-number footer, as the print flags ask.
#pragma once

#include <cstdint>
#include <string>

class THVChild;
namespace htmlengine {
class THTMLViewer;
}

// The viewer's pages from to to, with the bands the print flags ask for.
void PrintViewer(THVChild& form, int32_t from_page, int32_t to_page);

// The band handlers the form binds to its viewer.
void PrintHeaderBand(THVChild& form, htmlengine::THTMLViewer& band, int32_t page);
void PrintFooterBand(THVChild& form, htmlengine::THTMLViewer& band, int32_t page);

// The host's header made a page head: a style for its tables and a rule under it.
std::string HeaderPage(std::string header);
