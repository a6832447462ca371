#pragma once

#include <string_view>

namespace velatrix {

// The scheme under which pages reach the local drives.
inline constexpr char kLocalScheme[] = "local1";

// Whether a local1 request may be served, by who makes it. `initiator` is the origin of the
// document or worker that asks ("local1://c", "https://example.org", "null" for an opaque
// one), empty when the program itself navigates; `drive` is the drive of the address asked
// for. Documents of a drive may have everything of that drive. Other origins may only embed
// (reading is refused by the engine for a scheme without CORS), and only from folders the
// launcher chose: by default drive c is the whole disk, and no web page may reach into that.
bool MayServeLocalRequest(std::u16string_view initiator, std::u16string_view drive,
                          bool drivesChosenByLauncher);

}  // namespace velatrix
