/*
 * Holds the rules for creating and deleting operating units. A new unit gets its settings by
 * copying the head office's rows in two configuration tables, and loses them again through a
 * delete over the same two tables. Whether a unit may be deleted is found by counting its rows in
 * a fixed list of tables, which also limits the table names that may enter that query. A separate
 * check compares the root of a typed CNPJ with the head office's. The copy and the delete open no
 * transaction of their own, so the caller must hold one.
 */
#include "parties/unidade_operacional.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "parties/pessoa.h"
#include "platform/db/conexao.h"

#include <stdexcept>

namespace pessoas {

namespace {

// Columns a new unit takes over from the head office, its own id aside.
const QStringList& colunasConfiguracao()
{
    // The same joined text serves as insert list and select list in copiar, so each column is
    // paired with itself and the order here is free. A column left out gets the table's default in
    // the new unit's row.
    static const QStringList c{
        QStringLiteral("SaltoLinhaItem"), QStringLiteral("DuplicataLadoLado"),
        QStringLiteral("FormatacaoNumeroNota"), QStringLiteral("UltimoMesFechado"),
        QStringLiteral("Agrupamento"), QStringLiteral("SaltoLinhaDuplicata"),
        QStringLiteral("EspacamentoDuplicata"), QStringLiteral("QuantidadeDuplicataPorLinha"),
        QStringLiteral("MaximoDuplicata"), QStringLiteral("AlturaNota"),
        QStringLiteral("LarguraNota"), QStringLiteral("TamanhoPadrao"),
        QStringLiteral("UtilizarRevendedorConsumidor"), QStringLiteral("UsuarioInclusaoAuditoria"),
        QStringLiteral("DataInclusaoAuditoria"), QStringLiteral("UsuarioAlteracaoAuditoria"),
        QStringLiteral("DataAlteracaoAuditoria"), QStringLiteral("UsuarioExclusaoAuditoria"),
        QStringLiteral("DataExclusaoAuditoria")};
    return c;
}

const QStringList& colunasCoordenada()
{
    static const QStringList c{QStringLiteral("CampoNotaID"), QStringLiteral("TipoNotaID"),
                               QStringLiteral("Ordem"), QStringLiteral("Linha"),
                               QStringLiteral("Coluna"), QStringLiteral("TamanhoFonte"),
                               QStringLiteral("Negrito"), QStringLiteral("Imprimir"),
                               QStringLiteral("NomeFonte"), QStringLiteral("ConteudoImpresso")};
    return c;
}

// These must stay the tables that copiarConfiguracaoMatriz fills; one added only there would keep
// its rows after the unit's configuration is deleted.
const QStringList& tabelasConfiguracao()
{
    static const QStringList t{QStringLiteral("ConfiguracaoUnidadeOperacional"), QStringLiteral("CoordenadaNota")};
    return t;
}

// Copies all head office rows of one table in a single statement. For CoordenadaNota and unit -2
// it becomes INSERT INTO CoordenadaNota (UnidadeOperacionalID, CampoNotaID, ...) SELECT ?,
// CampoNotaID, ... WHERE UnidadeOperacionalID = ?, with -2 bound to the first mark as the new
// owner and kMatriz to the second as the source.
comum::Resultado copiar(const QString& tabela, const QStringList& colunas, long unidade, qint16 permissao)
{
    const QString lista = colunas.join(QLatin1String(", "));
    const int r = gfExecutarSQL(QStringLiteral("INSERT INTO %1 (UnidadeOperacionalID, %2) SELECT ?, %2 FROM %1 "
                                               "WHERE UnidadeOperacionalID = ?")
                                    .arg(tabela, lista),
                                permissao, true, {qlonglong(unidade), qlonglong(kMatriz)});
    if (r != kSqlChaveDuplicada) return comum::resultadoSql(r);
    // Rows the unit already holds: no fresh key cures that, so it is an error like any other.
    comum::Resultado erro = comum::Resultado::falha(comum::kErroGravacao);
    erro.detalhe = gfUltimoErroSQL();
    return erro;
}

} // namespace

// The two configuration tables are absent on purpose of the rule: a branch holds copies of its own
// there, and counting them would block its deletion. A table missing from this list does not hold
// a deletion back.
const QStringList& tabelasVinculadasUnidade()
{
    static const QStringList t{
        QStringLiteral("AcertoEstoque"), QStringLiteral("AcertoEstoqueTerceiro"),
        QStringLiteral("AtividadeComercial"), QStringLiteral("Bairro"),
        QStringLiteral("Cidade"), QStringLiteral("ClassificacaoFiscal"),
        QStringLiteral("CondicaoPagamento"), QStringLiteral("ConfiguracaoMala"),
        QStringLiteral("ContaCaixa"), QStringLiteral("ContaFixa"),
        QStringLiteral("ContaMovimento"), QStringLiteral("Estado"),
        QStringLiteral("EstoqueTerceiro"), QStringLiteral("EtiquetaMala"),
        QStringLiteral("GrupoConta"), QStringLiteral("GrupoProduto"),
        QStringLiteral("GrupoServico"), QStringLiteral("Historico"),
        QStringLiteral("IndiceMonetario"), QStringLiteral("Lancamento"),
        QStringLiteral("Marca"), QStringLiteral("MensagemRetencao"),
        QStringLiteral("Moeda"), QStringLiteral("MotivoAcerto"),
        QStringLiteral("Natureza"), QStringLiteral("NotaFiscal"),
        QStringLiteral("Orcamento"), QStringLiteral("OrdemServico"),
        QStringLiteral("Pais"), QStringLiteral("Pedido"),
        QStringLiteral("Pessoa"), QStringLiteral("PessoaBanco"),
        QStringLiteral("PessoaCliente"), QStringLiteral("PessoaEndereco"),
        QStringLiteral("PessoaFuncionario"), QStringLiteral("PessoaUsuario"),
        QStringLiteral("PessoaVendedor"), QStringLiteral("PlanoConta"),
        QStringLiteral("PreviaTransacao"), QStringLiteral("PreviaTransacaoParcela"),
        QStringLiteral("PreviaTransacaoProduto"), QStringLiteral("PreviaTransacaoServico"),
        QStringLiteral("Producao"), QStringLiteral("ProducaoProduto"),
        QStringLiteral("ProducaoProdutoProduzido"), QStringLiteral("Produto"),
        QStringLiteral("ProdutoAliquota"), QStringLiteral("ProdutoComposicao"),
        QStringLiteral("ProdutoMoeda"), QStringLiteral("SaldoContaCaixa"),
        QStringLiteral("SaldoContaMovimento"), QStringLiteral("SaldoPlanoConta"),
        QStringLiteral("SaldoProduto"), QStringLiteral("SaldoProdutoTerceiro"),
        QStringLiteral("Servico"), QStringLiteral("ServicoAliquota"),
        QStringLiteral("SubGrupoConta"), QStringLiteral("SubGrupoProduto"),
        QStringLiteral("SubGrupoServico"), QStringLiteral("TermoGarantia"),
        QStringLiteral("TipoObjeto"), QStringLiteral("Transacao"),
        QStringLiteral("TransacaoProduto"), QStringLiteral("TransacaoServico"),
        QStringLiteral("UnidadeMedida")};
    return t;
}

// The comparison with the list is case-sensitive, so "pedido" throws while "Pedido" is counted.
bool mfExistemRegistrosUnidade(long plUnidadeID, const QString& psTabela)
{
    // The name enters the statement, so only the program's own list is accepted.
    if (!tabelasVinculadasUnidade().contains(psTabela))
        throw std::invalid_argument("tabela fora da lista das unidades: " + psTabela.toStdString());
    // A table name cannot be a bound parameter, so it is put into the text; the unit's id is
    // bound.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UnidadeOperacionalID = ?").arg(psTabela),
        {qlonglong(plUnidadeID)});
    const bool existe = !rs.eof() && rs.campo(0).toLongLong() > 0;
    rs.fechar();
    return existe;
}

QString tabelaComRegistrosUnidade(long plUnidadeID)
{
    // Stops at the first table with rows, so a unit that owns none costs one COUNT query for every
    // table in the list.
    for (const QString& t : tabelasVinculadasUnidade())
        if (mfExistemRegistrosUnidade(plUnidadeID, t)) return t;
    return {};
}

bool mfPermitirExclusaoUnidade(long plPessoaID)
{
    // Positive ids are answered without touching the database; 0 and negative ids go through the
    // table check.
    if (plPessoaID > 0) return true;
    return tabelaComRegistrosUnidade(plPessoaID).isEmpty();
}

QString mensagemExclusaoUnidadeRecusada()
{
    return QStringLiteral("Esta exclusão não pode ser efetuada, pois existem registros relacionados a esta "
                          "Unidade Operacional.");
}

bool raizCnpjCompativel(const QString& psCnpjDigitado, QString* psCnpjMatriz)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?"), {qlonglong(kMatriz)});
    // On this return and on the one for an empty number, psCnpjMatriz is left untouched, so the
    // caller's string keeps whatever it held before.
    if (rs.eof()) return true;
    // Both sides as digits: the root is the first 8 digits, whatever punctuation a side carries.
    const QString matriz = gfExtrairNumeros(rs.campo(0).toString().trimmed());
    rs.fechar();
    // A head office without a number yet has no root to keep to.
    if (matriz.isEmpty()) return true;
    // Filled before the comparison, so the caller has the head office's number on a mismatch too
    // and can show it.
    if (psCnpjMatriz) *psCnpjMatriz = gfFormatarCpfCnpj(matriz, kPessoaJuridica);
    // A stored 12345678000195 has the root 12345678, so a typed 12.345.678/0002 passes. A number
    // with fewer than 8 digits, such as 1234567, is compared as it is and fails against a full
    // root.
    return matriz.left(8) == gfExtrairNumeros(psCnpjDigitado).left(8);
}

comum::Resultado copiarConfiguracaoMatriz(long plUnidadeID, qint16 piPermissao)
{
    const comum::Resultado r =
        copiar(QStringLiteral("ConfiguracaoUnidadeOperacional"), colunasConfiguracao(), plUnidadeID, piPermissao);
    // If the second copy fails, the configuration row is already written; only a rollback of the
    // caller's transaction removes it.
    if (!r.ok) return r;
    return copiar(QStringLiteral("CoordenadaNota"), colunasCoordenada(), plUnidadeID, piPermissao);
}

// Returns the raw SQL code, not a comum::Resultado. On a failure the remaining table is skipped,
// and the caller must undo what the first delete did.
int excluirConfiguracaoUnidade(long plUnidadeID, qint16 piPermissao)
{
    int r = kSqlExecutado;
    for (const QString& t : tabelasConfiguracao()) {
        if (r != kSqlExecutado) break;
        r = gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE UnidadeOperacionalID = ?").arg(t), piPermissao, true,
                          {qlonglong(plUnidadeID)});
    }
    return r;
}

} // namespace pessoas
