#include "variants.h"

#include <algorithm>
#include <cassert>

#include "project_block.h"

namespace pm {

namespace {

// Calls f(a's field, b's field) for every datum of a variant but the crossing, whose design
// floods are shared (one of a and b a Project, the other a Variant).
template <class A, class B, class F>
void EachVariantField(A& a, B& b, F f)
{
    f(a.ShapeCode, b.ShapeCode);
    f(a.ShapeName, b.ShapeName);
    f(a.UsInvertElev, b.UsInvertElev);
    f(a.DsInvertElev, b.DsInvertElev);
    f(a.CulvertLength, b.CulvertLength);
    f(a.ManningN, b.ManningN);
    f(a.EntranceLossCoeff, b.EntranceLossCoeff);
    f(a.ExitLossCoeff, b.ExitLossCoeff);
    f(a.CulvertRise, b.CulvertRise);
    f(a.CulvertSpan, b.CulvertSpan);
    f(a.TopRadius, b.TopRadius);
    f(a.UserDepth, b.UserDepth);
    f(a.UserTopWidth, b.UserTopWidth);
    f(a.UserPairCount, b.UserPairCount);
    f(a.Method, b.Method);
    f(a.InletCode, b.InletCode);
}

// The crossing without its design floods, which belong to the project.
Crossing WithoutFloods(Crossing x)
{
    const Crossing none;
    x.FloodCount = none.FloodCount;
    x.FloodName = none.FloodName;
    x.FloodDischarge = none.FloodDischarge;
    return x;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string DefaultVariantName(int k) { return "Variant " + std::to_string(k); }

}  // namespace

int VariantCount(const Project& prj) { return prj.Variants.empty() ? 1 : int(prj.Variants.size()); }

bool HasVariants(const Project& prj) { return prj.Variants.size() >= 2; }

std::string VariantName(const Project& prj, int k)
{
    assert(k >= 1 && k <= VariantCount(prj));
    return prj.Variants.empty() ? DefaultVariantName(1) : prj.Variants[std::size_t(k - 1)].Name;
}

int FindVariant(const Project& prj, std::string_view name)
{
    for (int k = 1; k <= VariantCount(prj); ++k)
        if (SameName(VariantName(prj, k), name)) return k;
    return 0;
}

std::string NextVariantName(const Project& prj)
{
    for (int n = VariantCount(prj) + 1;; ++n)
        if (FindVariant(prj, DefaultVariantName(n)) == 0) return DefaultVariantName(n);
}

std::string VariantNameProblem(const Project& prj, const std::string& name, int k)
{
    if (name.empty()) return "A variant needs a name";
    if (int(name.size()) > MaxVariantNameLength)
        return "A variant name has at most " + std::to_string(MaxVariantNameLength) + " characters";
    if (!IsPlainText(name)) return "A variant name takes only letters, digits, blanks and punctuation of plain ASCII";
    if (name.front() == ' ' || name.back() == ' ') return "A variant name neither begins nor ends with a blank";
    const int other = FindVariant(prj, name);
    if (other != 0 && other != k) return "Another variant is named '" + VariantName(prj, other) + "'";
    return {};
}

Variant VariantOf(const Project& prj, std::string name)
{
    Variant v;
    v.Name = std::move(name);
    EachVariantField(prj, v, [](const auto& from, auto& to) { to = from; });
    v.Xing = WithoutFloods(prj.Xing);
    return v;
}

void PutVariant(const Variant& v, Project& prj)
{
    EachVariantField(prj, v, [](auto& to, const auto& from) { to = from; });
    Crossing x = v.Xing;
    x.FloodCount = prj.Xing.FloodCount;
    x.FloodName = prj.Xing.FloodName;
    x.FloodDischarge = prj.Xing.FloodDischarge;
    prj.Xing = x;
}

void SelectVariant(Project& prj, int k)
{
    assert(k >= 1 && k <= VariantCount(prj));
    if (k == prj.CurrentVariant) return;
    Variant& current = prj.Variants[std::size_t(prj.CurrentVariant - 1)];
    current = VariantOf(prj, current.Name);
    PutVariant(prj.Variants[std::size_t(k - 1)], prj);
    prj.CurrentVariant = k;
}

Project VariantProject(const Project& prj, int k)
{
    assert(k >= 1 && k <= VariantCount(prj));
    Project p = prj;
    if (k != prj.CurrentVariant) PutVariant(prj.Variants[std::size_t(k - 1)], p);
    p.Variants.clear();
    p.CurrentVariant = 1;
    return p;
}

Project FirstVariantInFields(const Project& prj)
{
    Project p = prj;
    if (!p.Variants.empty()) SelectVariant(p, 1);
    return p;
}

void AddVariant(Project& prj, const std::string& name)
{
    assert(VariantNameProblem(prj, name, 0).empty() && VariantCount(prj) < MaxVariants);
    if (prj.Variants.empty()) {
        prj.Variants.push_back(VariantOf(prj, DefaultVariantName(1)));
        prj.CurrentVariant = 1;
    }
    prj.Variants.push_back(VariantOf(prj, name));
    SelectVariant(prj, int(prj.Variants.size()));
}

void RenameVariant(Project& prj, int k, const std::string& name)
{
    assert(HasVariants(prj) && VariantNameProblem(prj, name, k).empty());
    prj.Variants[std::size_t(k - 1)].Name = name;
}

void RemoveVariant(Project& prj, int k)
{
    const int n = VariantCount(prj);
    assert(n >= 2 && k >= 1 && k <= n);
    if (k == prj.CurrentVariant) SelectVariant(prj, k < n ? k + 1 : k - 1);
    prj.Variants.erase(prj.Variants.begin() + (k - 1));
    if (prj.CurrentVariant > k) --prj.CurrentVariant;
    if (prj.Variants.size() == 1) {
        prj.Variants.clear();
        prj.CurrentVariant = 1;
    }
}

}  // namespace pm
