// XML bytes walked node by node with every question the reader answers asked of each node.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/storage/XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::XmlReader reader = engine::XmlReader::FromText(std::string(fuzz::Text(data, size)), "fuzz.xml");
    while (reader.Read()) {
        (void)reader.NodeType();
        (void)reader.Name();
        (void)reader.Value();
        (void)reader.Depth();
        (void)reader.Line();
        (void)reader.IsEmptyElement();
        (void)reader.HasAttributes();
        (void)reader.GetAttribute("key");
    }
    (void)reader.Error();
    return 0;
}
