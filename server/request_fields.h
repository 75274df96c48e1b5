#pragma once
// The fields of a command: urlencoded or multipart form fields, or the members of a JSON body
// (an object or array member is kept as its JSON text). Names map to their text values.

#include <map>
#include <string>
#include <string_view>

namespace plumvale::server {

using Fields = std::map<std::string, std::string>;

// "a=1&b=x%20y"; '+' is a blank. A malformed escape is kept as written.
Fields ParseUrlEncoded(std::string_view body);
// The members of a top-level JSON object; empty when the body is not one.
Fields ParseJsonBody(std::string_view body);

// A decimal integer that fits 32 bits, else nullopt.
bool ParseInt(std::string_view text, int& out);

}  // namespace plumvale::server
