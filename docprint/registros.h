#pragma once
// The DANFE record sets: one header record of the NF-e with its items,
// duplicates, volumes and taxpayer observations, and in each item its medicine
// batches and weapons. Data fields hold the XML element's text unchanged;
// computed fields (filled by the derivations) carry a kind, a size or a display
// mask, and show their value by it.
#include "docprint/numeros.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace lumidoc {

enum class TipoCampo { Texto,
                       Inteiro,
                       Moeda,
                       Real };

struct DefinicaoCampo {
    QString nome;
    bool calculado = false;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0; // computed text: longer text is cut
    QString mascara; // computed numbers: display mask; empty for the plain form

    static DefinicaoCampo dado(const QString& nome)
    {
        DefinicaoCampo d;
        d.nome = nome;
        return d;
    }
};

// The fields of a set, in order; names found without letter case.
class Estrutura {
public:
    explicit Estrutura(QString nome) : nome_(std::move(nome)) {}
    const QString& nome() const { return nome_; }
    void acrescentar(const DefinicaoCampo& campo);
    void acrescentarDados(const QStringList& nomes);
    // -1 when absent.
    int indice(const QString& nome) const;
    const QList<DefinicaoCampo>& campos() const { return campos_; }

private:
    QString nome_;
    QList<DefinicaoCampo> campos_;
    QHash<QString, int> indice_;
};

class Registro {
public:
    Registro() = default;
    explicit Registro(std::shared_ptr<const Estrutura> estrutura);

    const Estrutura& estrutura() const { return *estrutura_; }
    // Data field text, or a computed field as its mask shows it. A name the
    // set does not have throws ErroLumidoc.
    QString texto(const QString& nome) const;
    Moeda moeda(const QString& nome) const;
    double real(const QString& nome) const;

    void definirTexto(const QString& nome, const QString& texto); // computed text is cut to its size
    void definirMoeda(const QString& nome, Moeda valor);
    void definirReal(const QString& nome, double valor);
    void definirInteiro(const QString& nome, qint64 valor);

    // name=text lines in field order, line breaks written as "\n".
    QStringList despejo() const;

private:
    int exigir(const QString& nome) const;
    std::shared_ptr<const Estrutura> estrutura_;
    QList<QVariant> valores_;
};

// Shorthand of the layouts and derivations: a field's text by its name.
inline QString t(const Registro& r, const char* nome) { return r.texto(QString::fromLatin1(nome)); }

struct ItemDanfe {
    Registro campos;
    QList<Registro> medicamentos; // cdsMed
    QList<Registro> armas;        // cdsArma
};

struct NotaDanfe {
    Registro cabecalho;          // ClientDSProvider
    QList<ItemDanfe> itens;      // ClienteDSItens
    QList<Registro> duplicatas;  // ClientDuplicatas
    QList<Registro> volumes;     // cdsVol
    QList<Registro> observacoes; // cdsObsCont
    bool vazia = true;           // the file holds no NF-e (infNFe)
    // The answer the protocol of the distribution file carries (cStat, xMotivo): a
    // denial has a protocol number too.
    QString situacaoProtocolo, motivoProtocolo;
};

// The whole tree as text, for the golden files of the tests.
QString despejarNota(const NotaDanfe& nota);

} // namespace lumidoc
