// DES and triple DES over many blocks (FIPS 81), without padding: a partial block at the end is copied as it is.
//
// A key of 8 bytes means plain DES, one of 16 two-key EDE and one of 24 three-key EDE. An IV has 8 bytes.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

std::string desEcbEncrypt(std::string_view data, std::string_view key);
std::string desEcbDecrypt(std::string_view data, std::string_view key);

std::string desCbcEncrypt(std::string_view data, std::string_view key, std::string_view iv);
std::string desCbcDecrypt(std::string_view data, std::string_view key, std::string_view iv);

} // namespace corvane
