#include "reports/trabalho_relatorio.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "platform/db/conexao.h"
#include "platform/db/identificador.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace relatorios {

namespace {

QString nomeTrabalho(const QString& nome)
{
    if (!db::identificadorValido(nome)) throw std::invalid_argument("nome inválido: " + nome.toStdString());
    return nome;
}

bool temLinhasDaEstacao(const QString& tabela)
{
    return !calc::primeiroValor(QStringLiteral("SELECT 1 FROM %1 WHERE NumeroHD = ? LIMIT 1").arg(nomeTrabalho(tabela)),
                                {gsNumeroHD})
                .isNull();
}

} // namespace

LinhasTrabalho::LinhasTrabalho(const QString& psTabela, qint16 piPermissao, const QString& psColunaChave)
    : tabela_(nomeTrabalho(psTabela)),
      chave_(psColunaChave.isEmpty() ? gfColunaChave(tabela_) : nomeTrabalho(psColunaChave)),
      permissao_(piPermissao)
{
    ultimaChave_ =
        long(calc::primeiroValor(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE NumeroHD = ?").arg(chave_, tabela_),
                                 {gsNumeroHD})
                 .toLongLong());
}

int LinhasTrabalho::inserir(const QStringList& psColunas, const QVariantList& pvValores)
{
    // A run writes its rows with one column list: the statement is built and checked once, and
    // the row's values go through one buffer, the key first and the workstation last.
    if (sql_.isEmpty() || psColunas != colunas_) {
        QStringList colunas{chave_};
        for (const QString& c : psColunas) colunas << nomeTrabalho(c);
        colunas << QStringLiteral("NumeroHD");
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
        sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(tabela_, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        colunas_ = psColunas;
    }
    valores_.resize(pvValores.size() + 2);
    std::copy(pvValores.cbegin(), pvValores.cend(), valores_.begin() + 1);
    valores_.back() = gsNumeroHD;
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        valores_.front() = QVariant::fromValue<qlonglong>(++ultimaChave_);
        const int r = gfExecutarSQL(sql_, permissao_, false, valores_);
        if (r != kSqlChaveDuplicada) return r;
        ultimaChave_ =
            long(calc::primeiroValor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(chave_, tabela_)).toLongLong());
    }
    return kSqlErro;
}

TrabalhoGerado gfGerarTrabalho(const QString& psTabela, qint16 piPermissao, const QStringList& psOrdem,
                               const std::function<int(LinhasTrabalho&)>& pfLinhas, const QString& psColunaChave)
{
    TrabalhoGerado g;
    const auto escreverELer = [&](ConstrucaoTrabalho& t) {
        if (t.limpar() != kSqlExecutado) return kSqlErro;
        LinhasTrabalho linhas(psTabela, piPermissao, psColunaChave);
        if (pfLinhas(linhas) != kSqlExecutado) return kSqlErro;
        g.dados = t.ler(psOrdem);
        return kSqlExecutado;
    };
    if (piPermissao != 0 && goConexao && !goConexao->emTransacao()) {
        // The rows are read back before the transaction ends: rolling it back takes them away
        // with nothing written to the file, where deleting them and committing wrote every page.
        // Rows an earlier run left behind are deleted for good first.
        const CacheDoTrabalho cache;
        if (temLinhasDaEstacao(psTabela)) {
            g.resultado = gfConstruirTrabalho(psTabela, piPermissao, [](ConstrucaoTrabalho& t) { return t.limpar(); });
            if (!g.resultado.ok) return g;
        }
        g.resultado = comum::executarEDesfazer([&] {
            ConstrucaoTrabalho t(psTabela, piPermissao);
            return escreverELer(t) == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha({});
        });
    } else {
        g.resultado = gfConstruirTrabalho(psTabela, piPermissao, [&](ConstrucaoTrabalho& t) {
            return escreverELer(t) == kSqlExecutado ? t.limpar() : kSqlErro;
        });
    }
    if (!g.resultado.ok) g.dados = report::Dados();
    return g;
}

double gfSomarCentavos(double pdTotal, double pdValor)
{
    // A sum a quarter of a cent or less from a whole cent is that cent, as the decimal rounding
    // of its fifteen digits reads it (below 10^12 they reach the third decimal), and N / 100 is
    // the double nearest to N x 10^-2 that rounding answers. A running balance is such a sum
    // on nearly every line; one nearer half a cent is rounded by its digits.
    const double soma = pdTotal + pdValor;
    if (std::fabs(soma) < 1e12) {
        const double centavos = std::round(soma * 100);
        if (std::fabs(soma * 100 - centavos) < 0.25) return centavos == 0 ? 0.0 : centavos / 100;
    }
    return gfArredondar(soma, 2);
}

} // namespace relatorios
