// What the poppler tools read from a printed PDF: its information, a page's text as laid out, and
// the boxes of a page's words.
#pragma once

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The standard output of a shell command.
inline std::string RunTool(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        pclose(pipe);
    }
    return out;
}

// The number of pages, -1 when pdfinfo cannot tell.
inline int PdfPages(const std::string& pdf) {
    std::smatch m;
    const std::string info = RunTool("pdfinfo '" + pdf + "'");
    return std::regex_search(info, m, std::regex("Pages: +(\\d+)")) ? std::stoi(m[1]) : -1;
}

inline std::string PdfPageText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return RunTool("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -");
}

// The lines of a text as pdftotext lays a page out, each with its runs of blanks made one; blank
// lines left out (where pdftotext puts them depends on fractions of a point).
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line, word; std::getline(in, line);) {
        std::istringstream words(line);
        std::string joined;
        while (words >> word) joined += (joined.empty() ? "" : " ") + word;
        if (!joined.empty()) lines.push_back(joined);
    }
    return lines;
}

// The text of every page as laid out, first page first.
inline std::vector<std::string> PdfTexts(const std::string& pdf) {
    std::vector<std::string> pages;
    std::string all = RunTool("pdftotext -layout '" + pdf + "' -");
    // pdftotext ends each page with a form feed.
    for (std::size_t from = 0, feed; (feed = all.find('\f', from)) != std::string::npos; from = feed + 1)
        pages.push_back(all.substr(from, feed - from));
    return pages;
}

// A word's box in points from the top left of the sheet.
struct Word {
    double xMin, yMin, xMax, yMax;
};

// The boxes of the words of one page, by word.
inline std::multimap<std::string, Word> Words(const std::string& pdf, int page = 1) {
    const std::string n = std::to_string(page);
    const std::string html = RunTool("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' -");
    std::multimap<std::string, Word> words;
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.emplace((*it)[5].str(), Word{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                                           std::stod((*it)[4])});
    return words;
}

}  // namespace testsupport
