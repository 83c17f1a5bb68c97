/*
 * Keeps what is set on a chart by property number and hands it back. Each setter stores into the
 * map for its kind of value, and the array setters also record a count, which GetArrayCount and
 * HasProperty read. Readers look up with find, so asking for an unset property gives zero, null or
 * something empty and adds no entry.
 */
#include "platform/chart/ChartImpl.h"

#include <algorithm>

namespace chart {

int CChart::Impl::Int(int p) const {
    auto it = ints.find(p);
    return it == ints.end() ? 0 : it->second;
}

std::string CChart::Impl::Text(int p) const {
    auto it = texts.find(p);
    return it == texts.end() ? std::string() : it->second;
}

// Looks only in the X and Y data: an array of doubles set for another property is kept in
// `doubles` and comes back empty here.
std::span<const double> CChart::Impl::Values(int p) const {
    auto it = data.find(p);
    return it == data.end() ? std::span<const double>() : it->second;
}

const std::vector<int>* CChart::Impl::Ints(int p) const {
    auto it = intArrays.find(p);
    return it == intArrays.end() ? nullptr : &it->second;
}

const std::vector<std::string>& CChart::Impl::Texts(int p) const {
    // Static, so that the reference returned for an unset property outlives the call.
    static const std::vector<std::string> none;
    auto it = textArrays.find(p);
    return it == textArrays.end() ? none : it->second;
}

void CChart::SetInt(int property, int value) { m_impl->ints[property] = value; }

void CChart::SetArray(int property, const double* values, int count) {
    count = std::max(0, count);
    if (property == PEP_faXDATA || property == PEP_faYDATA) {
        // Not copied: the span views the caller's array, which must stay alive and in place for as
        // long as the chart may read it.
        m_impl->data[property] = std::span<const double>(values, std::size_t(count));
    } else {
        m_impl->doubles[property].assign(values, values + count);
    }
    m_impl->arrayCounts[property] = count;
}

void CChart::SetArray(int property, const int* values, int count) {
    count = std::max(0, count);
    m_impl->intArrays[property].assign(values, values + count);
    m_impl->arrayCounts[property] = count;
}

void CChart::SetArray(int property, const std::string& tabbedTexts, int count) {
    std::vector<std::string> list;
    std::size_t start = 0;
    // With a count of 3, "A\t\tC" gives "A", "" and "C", but "A\tB\t" gives two texts, as nothing
    // follows the last tab. The count recorded is still 3, so it can exceed the list's size.
    while (int(list.size()) < count && start < tabbedTexts.size()) {
        const std::size_t tab = tabbedTexts.find('\t', start);
        list.push_back(tabbedTexts.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    m_impl->textArrays[property] = std::move(list);
    m_impl->arrayCounts[property] = std::max(0, count);
}

void CChart::SetText(int property, const std::string& text) { m_impl->texts[property] = text; }

int CChart::GetInt(int property) const { return m_impl->Int(property); }

std::vector<double> CChart::GetDoubles(int property) const {
    if (auto data = m_impl->data.find(property); data != m_impl->data.end())
        return std::vector<double>(data->second.begin(), data->second.end());
    auto it = m_impl->doubles.find(property);
    return it == m_impl->doubles.end() ? std::vector<double>() : it->second;
}

std::vector<int> CChart::GetInts(int property) const {
    const std::vector<int>* values = m_impl->Ints(property);
    return values ? *values : std::vector<int>();
}

std::vector<std::string> CChart::GetTexts(int property) const { return m_impl->Texts(property); }

std::string CChart::GetText(int property) const { return m_impl->Text(property); }

// A value set to 0, or an array set with no elements, is present all the same.
bool CChart::HasProperty(int property) const {
    return m_impl->ints.count(property) || m_impl->arrayCounts.count(property) || m_impl->texts.count(property);
}

int CChart::GetArrayCount(int property) const {
    auto it = m_impl->arrayCounts.find(property);
    return it == m_impl->arrayCounts.end() ? 0 : it->second;
}

}  // namespace chart
