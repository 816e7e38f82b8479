#pragma once
// Every position and size of a page is in twips (1/1440 inch); font sizes are points.

namespace report {

constexpr double kTwipsPorPolegada = 1440.0;

constexpr double twipsDeMilimetros(double mm) { return mm * kTwipsPorPolegada / 25.4; }
constexpr double twipsDePontos(double pontos) { return pontos * 20.0; }
// Layouts drawn at 96 units per inch (screen pixels).
constexpr double twipsDeUnidades96(double unidades) { return unidades * 15.0; }
constexpr double pontosDeUnidades96(double unidades) { return unidades * 0.75; }

enum class Orientacao { Retrato,
                        Paisagem };

// Paper as it lies in the printer: width across, height down.
struct Papel {
    double largura = 0;
    double altura = 0;

    bool operator==(const Papel&) const = default;
    Papel virado() const { return {altura, largura}; }
    Papel comOrientacao(Orientacao o) const
    {
        const bool deitado = largura > altura;
        return (o == Orientacao::Paisagem) == deitado ? *this : virado();
    }
};

// 210 x 297 mm.
constexpr Papel kPapelA4{11906, 16838};

} // namespace report
