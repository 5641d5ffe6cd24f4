// The small tables the engine harnesses start from: a favourites table with
// an autoinc id and a verse table, written as the program writes them.
#pragma once

#include <string>

namespace mz::fuzz {

inline std::string TableRecord(std::initializer_list<std::string> values) {
    std::string out = "\t<record>\r\n";
    for (const auto& v : values)
        out += "\t\t<field>" + v + "</field>\r\n";
    return out + "\t</record>\r\n";
}

inline std::string FavoritosTable() {
    return "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n"
           "<table fields=\"ID,Titulo,VersoID\" types=\"autoinc,string,string\" lastid=\"7\">\r\n" +
           TableRecord({"5", "Salmo 23", "Sal:23:1-6"}) + TableRecord({"6", "amor", "1Co:13:4-7"}) +
           TableRecord({"7", "", "Jn:3:16"}) + "</table>\r\n";
}

inline std::string VersesTable() {
    return "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n"
           "<table fields=\"ID,VerseID,VerseText\" types=\"integer,string,string\">\r\n" +
           TableRecord({"3", "Gn:1:3", "Y dijo Dios: Sea la luz: y fue la luz."}) +
           TableRecord({"1", "Gn:1:1", "En el principio cri\xf3 Dios los cielos y la tierra."}) +
           TableRecord({"2", "Gn:1:2",
                        "Y la tierra estaba desordenada y vac\xed"
                        "a"}) +
           TableRecord({"43", "Jn:3:16", "Porque de tal manera am\xf3 Dios al mundo"}) + "</table>\r\n";
}

} // namespace mz::fuzz
