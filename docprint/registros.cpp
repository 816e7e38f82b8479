#include "docprint/registros.h"

#include "docprint/erro.h"

namespace lumidoc {

void Estrutura::acrescentar(const DefinicaoCampo& campo)
{
    indice_.insert(campo.nome.toLower(), int(campos_.size()));
    campos_.append(campo);
}

void Estrutura::acrescentarDados(const QStringList& nomes)
{
    for (const QString& n : nomes)
        acrescentar(DefinicaoCampo::dado(n));
}

int Estrutura::indice(const QString& nome) const { return indice_.value(nome.toLower(), -1); }

Registro::Registro(std::shared_ptr<const Estrutura> estrutura)
    : estrutura_(std::move(estrutura)), valores_(estrutura_->campos().size())
{
}

int Registro::exigir(const QString& nome) const
{
    const int i = estrutura_ ? estrutura_->indice(nome) : -1;
    if (i < 0)
        throw ErroLumidoc(QStringLiteral("Campo \"%1\" não encontrado em %2.")
                              .arg(nome, estrutura_ ? estrutura_->nome() : QStringLiteral("registro vazio")));
    return i;
}

QString Registro::texto(const QString& nome) const
{
    const int i = exigir(nome);
    const DefinicaoCampo& d = estrutura_->campos().at(i);
    const QVariant& v = valores_.at(i);
    if (!d.calculado || d.tipo == TipoCampo::Texto)
        return v.toString();
    if (!v.isValid())
        return {};
    switch (d.tipo) {
    case TipoCampo::Moeda:
        return d.mascara.isEmpty() ? moedaSimples(v.toLongLong()) : formatarMoeda(v.toLongLong(), d.mascara);
    case TipoCampo::Inteiro:
        return d.mascara.isEmpty() ? QString::number(v.toLongLong()) : formatarInteiro(v.toLongLong(), d.mascara);
    case TipoCampo::Real:
        return formatarReal(v.toDouble(), d.mascara.isEmpty() ? QStringLiteral("0.###############") : d.mascara);
    case TipoCampo::Texto: break;
    }
    return v.toString();
}

Moeda Registro::moeda(const QString& nome) const { return valores_.at(exigir(nome)).toLongLong(); }

double Registro::real(const QString& nome) const { return valores_.at(exigir(nome)).toDouble(); }

void Registro::definirTexto(const QString& nome, const QString& texto)
{
    const int i = exigir(nome);
    const DefinicaoCampo& d = estrutura_->campos().at(i);
    valores_[i] = d.calculado && d.tamanho > 0 ? texto.left(d.tamanho) : texto;
}

void Registro::definirMoeda(const QString& nome, Moeda valor) { valores_[exigir(nome)] = QVariant::fromValue<qint64>(valor); }

void Registro::definirReal(const QString& nome, double valor) { valores_[exigir(nome)] = valor; }

void Registro::definirInteiro(const QString& nome, qint64 valor) { valores_[exigir(nome)] = QVariant::fromValue<qint64>(valor); }

QStringList Registro::despejo() const
{
    QStringList r;
    if (!estrutura_)
        return r;
    for (const DefinicaoCampo& d : estrutura_->campos()) {
        QString t = texto(d.nome);
        t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        r << d.nome + QLatin1Char('=') + t;
    }
    return r;
}

namespace {

void despejarLista(QStringList& linhas, const QString& nome, const QList<Registro>& lista, const QString& recuo)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        linhas << recuo + QStringLiteral("[%1 %2]").arg(nome).arg(i + 1);
        for (const QString& l : lista.at(i).despejo())
            linhas << recuo + l;
    }
}

} // namespace

QString despejarNota(const NotaDanfe& nota)
{
    QStringList linhas;
    linhas << QStringLiteral("[ClientDSProvider]") << nota.cabecalho.despejo();
    for (qsizetype i = 0; i < nota.itens.size(); ++i) {
        linhas << QStringLiteral("[ClienteDSItens %1]").arg(i + 1) << nota.itens.at(i).campos.despejo();
        despejarLista(linhas, QStringLiteral("cdsMed"), nota.itens.at(i).medicamentos, QStringLiteral("  "));
        despejarLista(linhas, QStringLiteral("cdsArma"), nota.itens.at(i).armas, QStringLiteral("  "));
    }
    despejarLista(linhas, QStringLiteral("ClientDuplicatas"), nota.duplicatas, {});
    despejarLista(linhas, QStringLiteral("cdsVol"), nota.volumes, {});
    despejarLista(linhas, QStringLiteral("cdsObsCont"), nota.observacoes, {});
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace lumidoc
