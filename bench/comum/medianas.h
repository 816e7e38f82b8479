#pragma once
// Keeps every repetition's wall and processor time by benchmark, so that a program
// can print the ratio of the medians of its path and its floor measured in the same
// run. Processor time is the steadier figure on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Medianas : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                parede_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
                cpu_[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // In the benchmark's own unit; 0 when it did not run.
    double parede(const std::string& nome) const { return mediana(parede_, nome); }
    double cpu(const std::string& nome) const { return mediana(cpu_, nome); }
    int repeticoes(const std::string& nome) const
    {
        const auto it = cpu_.find(nome);
        return it == cpu_.end() ? 0 : int(it->second.size());
    }

    // "<título>: caminho X, piso Y, razão R (parede W) — alvo até A: cumprido/NÃO"
    void imprimirRazao(const char* titulo, const std::string& caminho, const std::string& piso, double alvo,
                       const char* unidade = "ms") const
    {
        const double c = cpu(caminho), p = cpu(piso), pc = parede(caminho), pp = parede(piso);
        if (c <= 0 || p <= 0) {
            std::printf("%s: sem medida\n", titulo);
            return;
        }
        std::printf("%s: %.1f %s contra %.1f %s (medianas de %d repetições, processador), razão %.2f "
                    "(parede %.2f); alvo até %.2f: %s\n",
                    titulo, c, unidade, p, unidade, std::min(repeticoes(caminho), repeticoes(piso)), c / p,
                    pp > 0 ? pc / pp : 0.0, alvo, c / p <= alvo ? "cumprido" : "NÃO cumprido");
    }

private:
    static double mediana(const std::map<std::string, std::vector<double>>& m, const std::string& nome)
    {
        const auto it = m.find(nome);
        if (it == m.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> parede_, cpu_;
};

} // namespace bench
