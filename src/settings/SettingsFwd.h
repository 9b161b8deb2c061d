#pragma once
// The settings model's names, for a header that only passes the model or a
// part of it by reference: it need not read (and rebuild with) Settings.h.
namespace settings {
struct InfoDigits;
struct Settings;
struct Sounds;
struct TicketPreview;
} // namespace settings

using settings::Settings;
