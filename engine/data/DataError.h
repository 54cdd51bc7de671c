#pragma once
#include <string>
#include <vector>

namespace engine {

// One problem found in a data file: which file, where in it (a JSON path such as
// "objects[3].components[1]") and what is wrong.
struct DataError {
    std::string file;
    std::string path;
    std::string message;

    // "Scenes/Ships.json: objects[3].components[1]: unknown field 'maxHelth' on PlayerManager".
    std::string ToString() const;
};

using DataErrors = std::vector<DataError>;

// Writes each error as one Log::Error line.
void LogErrors(const DataErrors& errors);

} // namespace engine
