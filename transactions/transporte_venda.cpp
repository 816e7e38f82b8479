/*
 * Reads and saves the freight and totals summary of one transaction, suggests its carrier and its
 * volumes, and creates its packing list record. The summary is loaded into a plain struct, changed
 * by the caller and handed back, so nothing is kept here between calls. Saving writes the header
 * first and then, when freight, insurance or other expenses no longer match the sum of the lines,
 * spreads them over the lines and renews the totals from there. Both writers run inside
 * comum::gravarEmTransacao, with their checks in the same transaction as the write. The other
 * functions only query or calculate and leave it to the caller to store what they return.
 */
#include "transactions/transporte_venda.h"

#include "calc/leitores_documento.h"
#include "calc/totais.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "transactions/despesas_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/valores_parametro.h"

#include <QMap>

namespace transacoes {

namespace {

QVariant idTransporte(long v) { return qlonglong(v); }
// Zero or a negative key means "none chosen" and is stored as null, so the column never holds a
// key without a row.
QVariant chaveOuNulo(long v) { return v > 0 ? idTransporte(v) : QVariant(); }

std::optional<double> opcionalTransporte(const db::Valor& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

} // namespace

// Copies the header row into the struct and then looks up the names behind its keys. Returns
// nullopt only when the transaction does not exist. Null keys arrive as 0, since toLongLong() of a
// null gives 0.
std::optional<ResumoTransacao> mfObterResumoTransacao(long plTransacaoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT * FROM Transacao WHERE TransacaoID = ?"),
                                            {idTransporte(plTransacaoId)});
    if (rs.eof()) return std::nullopt;
    ResumoTransacao r;
    auto txt = [&](const char* c) { return rs[c].toString().trimmed(); };
    // Columns read with this turn null into 0; those read with opcionalTransporte stay empty, so
    // the caller can tell a value never filled in from a zero.
    auto zero = [&](const char* c) { return gfTratarNuloNumero(rs[c]); };
    r.transacaoId = plTransacaoId;
    r.transportadorId = long(rs["TransportadorID"].toLongLong());
    r.modalidadeFreteId = long(rs["ModalidadeFreteID"].toLongLong());
    r.pis = zero("TotalPIS");
    r.cofins = zero("TotalCOFINS");
    r.baseIIe = zero("TotalBaseIIe");
    r.iie = zero("TotalIIe");
    r.despesasAduaneiras = zero("TotalDespesasAduaneiras");
    r.iof = zero("TotalIOF");
    r.totalProdutos = opcionalTransporte(rs["ValorTotalProdutos"]);
    r.baseICMS = opcionalTransporte(rs["ValorBaseCalculoICMS"]);
    r.valorICMS = opcionalTransporte(rs["ValorTotalICMS"]);
    r.icmsZFM = opcionalTransporte(rs["ValorTotalICMSZFM"]);
    r.baseICMSST = opcionalTransporte(rs["TotalBaseCalculoICMSSubst"]);
    r.valorICMSST = opcionalTransporte(rs["TotalICMSSubst"]);
    r.frete = opcionalTransporte(rs["ValorFrete"]);
    r.seguro = opcionalTransporte(rs["ValorSeguro"]);
    r.outrasDespesas = opcionalTransporte(rs["ValorOutrasDespesas"]);
    r.desconto = opcionalTransporte(rs["ValorTotalDesconto"]);
    r.totalIPI = opcionalTransporte(rs["ValorTotalIPI"]);
    r.totalServicos = zero("ValorTotalServicos");
    r.totalTransacao = opcionalTransporte(rs["ValorTotalTransacao"]);
    r.placa = txt("PlacaVeiculo").toUpper();
    r.ufPlaca = txt("UFPlacaVeiculo").toUpper();
    r.quantidade = txt("Quantidade");
    r.numeroVolume = txt("NumeroVolume");
    r.especie = txt("Especie");
    r.marca = txt("Marca");
    r.pesoBruto = txt("PesoBruto");
    r.pesoLiquido = txt("PesoLiquido");
    r.ufEmbarqueId = long(rs["UFEmbarque"].toLongLong());
    r.localEmbarque = txt("LocalEmbarque");
    r.infFisco = gfFormatarMemoTexto(rs["InfFisco"]);
    r.valorImpostos = zero("ValorTotalImpostos");
    r.percentualImpostos = zero("PercentualImpostos");
    rs.fechar();
    // Key and description joined by a dash: key 1 gives "1 - " followed by its description. It is
    // built even for key 0, unlike the carrier and the state of shipment below, which are looked
    // up only when there is a key.
    r.modalidadeTexto = QString::number(r.modalidadeFreteId) + QStringLiteral(" - ")
                        + gfPegarCampoPorChave(r.modalidadeFreteId, QStringLiteral("Descricao"),
                                               QStringLiteral("ModalidadeFrete"), QStringLiteral("ModalidadeFreteID"));
    if (r.transportadorId != 0) {
        r.transportadorNome = gfPegarCampoPorID(r.transportadorId, QStringLiteral("Pessoa"), QStringLiteral("Nome"));
        r.transportadorCpfCnpj = gfPegarCpfCnpjPessoa(r.transportadorId);
    }
    if (r.ufEmbarqueId > 0) r.ufEmbarqueNome = gfPegarCampoPorID(r.ufEmbarqueId, QStringLiteral("Estado"), QStringLiteral("Nome"));
    return r;
}

namespace {
long numeroDeLinhas(long transacaoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"),
                                            {qlonglong(transacaoId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}
} // namespace

// Saves the summary as given, without recalculating it first. The totals of products, discount and
// services are in the struct but not in the UPDATE, so changing them here has no effect on the
// header.
comum::Resultado msAlterarResumo(const ResumoTransacao& r, qint16 piPermissao)
{
    // An empty optional is written as zero: a column that was null when read is no longer null
    // after a save.
    auto n = [](const std::optional<double>& v) { return valor2(v.value_or(0)); };
    // Blank notes are stored as a single full stop, never as null or an empty text.
    QVariant infFisco = r.infFisco.trimmed().isEmpty() ? QVariant(QStringLiteral(".")) : QVariant(r.infFisco.trimmed());
    return comum::gravarEmTransacao([&] {
        // Asked before any write and inside the transaction, so a refusal leaves both the header
        // and the lines as they were.
        if (comum::Resultado aberto = recusarTransacaoFechada(r.transacaoId); !aberto) return aberto;
        // Charges that differ from what the lines carry are spread over them again, and the
        // totals follow the lines.
        db::Recordset linhas = goConexao->consultar(
            QStringLiteral("SELECT SUM(ValorFrete), SUM(ValorSeguro), SUM(ValorOutrasDespesas) FROM TransacaoProduto "
                           "WHERE TransacaoID = ?"),
            {idTransporte(r.transacaoId)});
        // Both sides are rounded to cents, so a difference in the third decimal does not count:
        // 10.001 and 10.004 are equal, 10.00 and 12.50 are not. Null counts as zero on either
        // side, which also covers a transaction without lines, where SUM gives one row of nulls.
        auto mudou = [&](int coluna, const std::optional<double>& v) {
            return !linhas.eof() && gfArredondar(linhas.campo(coluna).toDouble(), 2) != gfArredondar(v.value_or(0), 2);
        };
        // One differing charge is enough to spread all three again. The order of the columns in
        // the SELECT gives the indexes 0, 1 and 2.
        const bool ratear = mudou(0, r.frete) || mudou(1, r.seguro) || mudou(2, r.outrasDespesas);
        linhas.fechar();
        int resultado = gfExecutarSQL(
            QStringLiteral(
                "UPDATE Transacao SET TransportadorID = ?, ModalidadeFreteID = ?, ValorBaseCalculoICMS = ?, "
                "TotalBaseCalculoICMSSubst = ?, ValorTotalICMS = ?, ValorTotalICMSZFM = ?, TotalICMSSubst = ?, "
                "ValorTotalIPI = ?, ValorFrete = ?, TotalPIS = ?, TotalCOFINS = ?, TotalBaseIIe = ?, TotalIIe = ?, "
                "TotalDespesasAduaneiras = ?, TotalIOF = ?, ValorSeguro = ?, ValorOutrasDespesas = ?, "
                "ValorTotalTransacao = ?, Quantidade = ?, Especie = ?, Marca = ?, NumeroVolume = ?, PesoBruto = ?, "
                "PesoLiquido = ?, PlacaVeiculo = ?, UFPlacaVeiculo = ?, InfFisco = ?, UFEmbarque = ?, "
                "LocalEmbarque = ? WHERE TransacaoID = ?"),
            piPermissao, false,
            {pessoaOuNulo(r.transportadorId),
             idTransporte(r.modalidadeFreteId),
             n(r.baseICMS),
             n(r.baseICMSST),
             n(r.valorICMS),
             n(r.icmsZFM),
             n(r.valorICMSST),
             n(r.totalIPI),
             n(r.frete),
             valor2(r.pis),
             valor2(r.cofins),
             valor2(r.baseIIe),
             valor2(r.iie),
             valor2(r.despesasAduaneiras),
             valor2(r.iof),
             n(r.seguro),
             n(r.outrasDespesas),
             n(r.totalTransacao),
             textoOuNulo(r.quantidade),
             textoOuNulo(r.especie),
             textoOuNulo(r.marca),
             textoOuNulo(r.numeroVolume),
             textoOuNulo(r.pesoBruto),
             textoOuNulo(r.pesoLiquido),
             textoOuNulo(r.placa.toUpper()),
             textoOuNulo(r.ufPlaca.toUpper()),
             infFisco,
             chaveOuNulo(r.ufEmbarqueId),
             textoOuNulo(r.localEmbarque),
             idTransporte(r.transacaoId)});
        // The spreading receives only the key, not the new charges, so the UPDATE above has to
        // come first. Then the order is lines, product totals, transaction total, each step
        // running only if the one before succeeded. Without lines there is nothing to spread over
        // and the values just saved stand.
        if (ratear && resultado == kSqlExecutado && numeroDeLinhas(r.transacaoId) > 0) {
            resultado = ratearDespesasTransacao(r.transacaoId, piPermissao);
            const QString tabela = QStringLiteral("Transacao");
            if (resultado == kSqlExecutado) resultado = gfAtualizarTotaisProdutos(tabela, r.transacaoId, piPermissao);
            if (resultado == kSqlExecutado) resultado = gfAtualizarTotalTransacao(tabela, r.transacaoId, piPermissao);
        }
        return resultado == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
    });
}

// Nullopt means the person has no PessoaCliente row; a Transportador with id 0 means a client
// without a usual carrier. Callers have to test both.
std::optional<Transportador> msObterTranspotadoraPadrao(long plPessoaId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TransportadorID FROM PessoaCliente WHERE PessoaID = ?"),
                             {idTransporte(plPessoaId)});
    if (rs.eof()) return std::nullopt;
    Transportador t;
    t.id = long(rs.campo(0).toLongLong());
    rs.fechar();
    if (t.id > 0) {
        t.nome = gfPegarCampoPorID(t.id, QStringLiteral("Pessoa"), QStringLiteral("Nome"));
        t.cpfCnpj = gfPegarCpfCnpjPessoa(t.id);
    }
    return t;
}

bool transportadorComEndereco(long plTransportadorId) { return gfVerificarTipoEnderecoPessoa(plTransportadorId, 2); }

// Works out volumes and weights from the lines, grouped by product, so a product sold on two lines
// is summed before the division. With 30 units in packages of 12 and a gross weight of 6 per
// package, it adds 2.5 volumes and 15 of gross weight. Volumes are not rounded up, and a
// transaction without lines gives zeros.
VolumesTransporte msPreenderDadosTransporte(long plTransacaoId)
{
    VolumesTransporte v;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT P.ProdutoID, SUM(TP.Quantidade) AS Quantidade, P.QuantidadeEmbalagem, P.PesoBruto, "
            "P.PesoLiquido, P.EspecieID, P.MarcaID FROM TransacaoProduto TP INNER JOIN Produto P ON "
            "P.ProdutoID = TP.ProdutoID WHERE TP.TransacaoID = ? GROUP BY P.ProdutoID, P.QuantidadeEmbalagem, "
            "P.PesoBruto, P.PesoLiquido, P.EspecieID, P.MarcaID"),
        {idTransporte(plTransacaoId)});
    // One entry per product, with 0 for a product that has no species or brand, so a missing one
    // counts as a different one in the comparisons below.
    QList<long> especies, marcas;
    for (; !rs.eof(); rs.moveNext()) {
        const double embalagem = gfTratarNuloNumero(rs["QuantidadeEmbalagem"]);
        // No package quantity: each unit travels as a volume.
        const double volumes = rs["Quantidade"].toDouble() / (embalagem > 0 ? embalagem : 1);
        v.quantidade += volumes;
        v.pesoBruto += gfTratarNuloNumero(rs["PesoBruto"]) * volumes;
        v.pesoLiquido += gfTratarNuloNumero(rs["PesoLiquido"]) * volumes;
        especies << long(rs["EspecieID"].toLongLong());
        marcas << long(rs["MarcaID"].toLongLong());
    }
    rs.fechar();
    // The species is named only if every product shares the same one and it is filled in. Mixed,
    // missing or no products at all give "Diversos".
    const bool umaEspecie = !especies.isEmpty() && especies.count(especies.first()) == especies.size() && especies.first() != 0;
    v.especie = umaEspecie ? gfPegarCampoPorID(especies.first(), QStringLiteral("Especie"), QStringLiteral("Descricao"))
                           : QStringLiteral("Diversos");
    // Without lines the brand stays empty, while the species above already reads "Diversos".
    if (!marcas.isEmpty())
        v.marca = marcas.count(marcas.first()) == marcas.size()
                      ? gfPegarCampoPorID(marcas.first(), QStringLiteral("Marca"), QStringLiteral("Descricao"))
                      : QStringLiteral("Diversos");
    return v;
}

// Adds the charges and the taxes that go on top of the products, and takes off the discount and
// the ICMS of the free zone. Rounding comes once, at the end: products 100, freight 10, IPI 5 and
// discount 7 give 108.00.
double mfCalcularTotalTransacao(const ComponentesResumo& c)
{
    return gfArredondar(c.produtos + c.frete + c.seguro + c.outrasDespesas + c.ipi + c.icmsST + c.iie + c.servicos
                            - c.icmsZFM - c.desconto,
                        2);
}

// The join makes a packing list count only while its transaction still exists.
bool mfRomaneioGerado(long plTransacaoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT R.TransacaoRomaneioID FROM TransacaoRomaneio R INNER JOIN Transacao T ON T.TransacaoID = "
            "R.TransacaoID WHERE R.TransacaoID = ?"),
        {idTransporte(plTransacaoId)});
    return !rs.eof();
}

// Creates the packing list unless the transaction already has one. The situation in the result
// tells an existing list from a failed write, as both come back not ok, and plRomaneioId is handed
// to the check as well as to the insert.
GravacaoRomaneio msInserirRomaneio(long plTransacaoId, qint16 piPermissao, long& plRomaneioId)
{
    GravacaoRomaneio g;
    // Assigns only the Resultado base of g. The lambda sets g.situacao while it runs, and
    // assigning a whole new object would lose it.
    static_cast<comum::Resultado&>(g) = comum::gravarEmTransacao([&] {
        // Asked inside the write transaction: another click or workstation sees the first list.
        if (gfVerificarRomaneioTransacao(plTransacaoId, plRomaneioId)) {
            g.situacao = ResultadoRomaneio::JaExiste;
            return comum::Resultado{false, {}, {}, {}};
        }
        // The new key is handed to the lambda, which uses it as the record's own key. The dates
        // are the working date of the program, not the clock.
        const int r = gfInserirComNovoID(
            QStringLiteral("TransacaoRomaneio"),
            [&](long chave) {
                return gfExecutarSQL(QStringLiteral(
                                         "INSERT INTO TransacaoRomaneio (TransacaoRomaneioID, TransacaoID, "
                                         "SituacaoID, Data, Observacao, UsuarioInclusao, DataInclusao) VALUES "
                                         "(?, ?, 29, ?, '.', ?, ?)"),
                                     piPermissao, false,
                                     {idTransporte(chave), idTransporte(plTransacaoId), gdtDataTrabalho,
                                      idTransporte(glUsuarioID), gdtDataTrabalho});
            },
            &plRomaneioId);
        if (r != kSqlExecutado) return comum::Resultado{false, {}, {}, {}};
        g.situacao = ResultadoRomaneio::Gerado;
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    // Gerado is set before the transaction ends. If the result is still not ok after that, the
    // list was not saved and the situation has to be corrected; JaExiste is left alone.
    if (!g.ok && g.situacao == ResultadoRomaneio::Gerado) g.situacao = ResultadoRomaneio::Falhou;
    return g;
}

} // namespace transacoes
