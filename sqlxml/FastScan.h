// TFastScan: reads a table file that is exactly in the layout the engine
// writes, without taking it apart line by line.
//
// The layout it accepts, byte for byte (CR LF after every line):
//   <?xml version='1.0' encoding='ISO-8859-1'?>
//   <table …>                       one "<", no CR or LF inside
//   \t<record>
//   \t\t<field>VALUE</field>        one line per column; VALUE holds no "<",
//   …                               CR or LF
//   \t</record>
//   …
//   </table>                        and nothing after it
// On such a file the line reader gives the same header line, the same
// records and the same values (each record whole, no marker anywhere else),
// so a scan may take them from here instead. Anything else, anywhere in the
// file, answers Unsure and the caller scans the file the normal way from its
// start; nothing read so far may have left a trace.
//
// The file is mapped where the file layer can, and otherwise read in large
// blocks; a record is only handed out once all of it is in the buffer. Views
// stay valid until the next call. One thread; the file is owned.
#pragma once

#include "fsys/FileLayer.h"
#include "sqlxml/ReadBuffer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace mz {

class TFastScan {
public:
    enum TStep { Record, End, Unsure };

    explicit TFastScan(std::unique_ptr<TReadFile> file);
    TFastScan(const TFastScan&) = delete;
    TFastScan& operator=(const TFastScan&) = delete;

    // The header line's text, after the declaration; Unsure when the file
    // does not start in the layout.
    TStep Header(std::string_view& line);
    // The next record's values, one per column (`columns` > 0), or End at
    // the end marker that closes the file. Throws std::runtime_error on a
    // read error.
    TStep Next(int columns, std::vector<std::string_view>& values);

private:
    enum TTry { Done, NeedMore, Differs };

    TTry TryHeader(std::string_view& line);
    TTry TryRecord(int columns, std::vector<std::string_view>& values, bool& end);
    template <size_t N> TTry Literal(const char*& p, const char (&text)[N]) const;

    TReadBuffer in_;
};

} // namespace mz
