#include "transactions/carga_venda.h"

#include "calc/parcelas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

namespace transacoes {

namespace {

// Types each screen finds: "Outras Saídas" also purchase returns, "Outras Entradas" also
// sale returns, the combined screen every exit.
QString filtroTipos(TipoTransacao tipoTela)
{
    switch (tipoTela) {
    case kTipoVendaConjugada: return QString();
    case kTipoOutraSaida: return QStringLiteral(" AND T.TipoTransacaoID IN (4, 7)");
    case kTipoOutraEntrada: return QStringLiteral(" AND T.TipoTransacaoID IN (6, 8)");
    default: return QStringLiteral(" AND T.TipoTransacaoID = %1").arg(tipoTela);
    }
}

long id(const db::Valor& v) { return long(v.toLongLong()); }
QString texto(const db::Valor& v) { return v.toString().trimmed(); }

QString descricaoPorId(const QString& tabela, long chave)
{
    return chave > 0 ? gfPegarCampoPorID(chave, tabela, QStringLiteral("Descricao")) : QString();
}

// The "- Diversos" condition of each payment type has a key below zero.
QString descricaoCondicao(long chave)
{
    return chave != 0 ? gfPegarCampoPorID(chave, QStringLiteral("CondicaoPagamento"), QStringLiteral("Descricao"))
                      : QString();
}

void lerEnderecoTransacao(const db::Recordset& rs, EnderecoVenda& e)
{
    e = EnderecoVenda{};
    e.logradouro = texto(rs["Logradouro"]);
    e.numero = texto(rs["numero"]);
    e.complemento = texto(rs["Complemento"]);
    e.cep = texto(rs["Cep"]);
    e.bairroId = id(rs["BairroID"]);
    e.telefone = texto(rs["Telefone1"]);
    e.pontoReferencia = texto(rs["PontoDeReferencia"]);
}

} // namespace

NotaFiscalVenda lerNotaFiscalVenda(long plTransacaoId)
{
    NotaFiscalVenda n;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT NumeroNota, ChaveNFe, DataEntradaSaida, SituacaoID FROM NotaFiscal WHERE TransacaoID = ? "
            "ORDER BY NotaFiscalID"),
        {qlonglong(plTransacaoId)});
    if (rs.eof()) return n;
    n.numero = texto(rs["NumeroNota"]);
    n.chave = texto(rs["ChaveNFe"]);
    n.dataEntradaSaida = rs["DataEntradaSaida"].toDate();
    n.situacaoId = id(rs["SituacaoID"]);
    return n;
}

bool lerBairro(long plBairroId, EnderecoVenda& e)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT B.Descricao AS Bairro, C.CidadeID, C.Descricao AS Cidade, C.PrefixoDDD, E.EstadoID, E.UF "
            "FROM (Bairro B INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) INNER JOIN Estado E ON "
            "E.EstadoID = C.EstadoID WHERE B.BairroID = ?"),
        {qlonglong(plBairroId)});
    if (rs.eof()) return false;
    e.bairroId = plBairroId;
    e.bairro = rs["Bairro"].toString() + QStringLiteral(" - ") + rs["Cidade"].toString();
    e.cidadeId = id(rs["CidadeID"]);
    e.cidade = rs["Cidade"].toString();
    e.estadoId = id(rs["EstadoID"]);
    e.uf = rs["UF"].toString();
    e.ddd = rs["PrefixoDDD"].toString();
    return true;
}

namespace {

const QString kColunasCabecalho = QStringLiteral(
    "SELECT T.TransacaoID, T.SensoID, T.TipoTransacaoID, T.CentroCustoID, T.ModeloNFID, T.SerieNFID, T.ProducaoID, "
    "T.NotaFiscalManual, T.NumeroNotaManual, T.Data, T.NotaFiscalTerceiro, T.ChaveNFeEntrada, "
    "T.DataEntrada, T.SituacaoNFeID, T.FonteNegocioID, T.SerieNFEntrada, T.TotalICMSSubst, "
    "T.PessoaID, T.VendedorID, T.PercentualComissaoVenda, T.NaturezaID, T.CondicaoPagamentoID, "
    "T.TipoLancamentoID, T.NumeroPedido, T.GrupoTabelaPrecoID, T.Logradouro, T.numero, "
    "T.Complemento, T.Cep, T.BairroID, T.Telefone1, T.PontoDeReferencia, T.ValorTotalProdutos, "
    "T.ValorTotalICMS, T.ValorTotalIPI, T.ValorFrete, T.ValorTotalTransacao, T.ValorTotalServicos, "
    "T.ValorTotalISSRetido, T.ValorTotalISSDevido, T.ValorTotalPISRetido, T.ValorTotalIRRFRetido, "
    "T.ValorTotalINSSRetido, T.TotalSN, T.NumeroNotaFiscalTerceiro, T.ConsumidorFinal, T.OutrasInformacoes");

// The header's stored columns; the invoice numbers and key come from the own invoice unless
// the other party issued it. The district's texts are left in pEndereco.
CabecalhoVenda cabecalhoDoRegistro(db::Recordset& rs, NotaFiscalVenda& pNota, EnderecoVenda& pEndereco)
{
    CabecalhoVenda c;
    c.transacaoId = id(rs["TransacaoID"]);
    c.senso = id(rs["SensoID"]);
    c.tipoTransacao = TipoTransacao(rs["TipoTransacaoID"].toInt());
    c.centroCustoId = id(rs["CentroCustoID"]);
    c.modeloNFId = id(rs["ModeloNFID"]);
    c.serieNFId = id(rs["SerieNFID"]);
    c.producaoId = id(rs["ProducaoID"]);
    c.notaManual = rs["NotaFiscalManual"].toBool();
    c.numeroNotaManual = texto(rs["NumeroNotaManual"]);
    c.data = rs["Data"].toDate();
    c.notaTerceiro = rs["NotaFiscalTerceiro"].toBool();
    c.situacaoNFeId = id(rs["SituacaoNFeID"]);
    c.fonteNegocioId = id(rs["FonteNegocioID"]);
    c.serieNFEntrada = texto(rs["SerieNFEntrada"]);
    c.pessoaId = id(rs["PessoaID"]);
    c.vendedorId = id(rs["VendedorID"]);
    c.percentualComissao = rs["PercentualComissaoVenda"].toDouble();
    c.naturezaId = id(rs["NaturezaID"]);
    c.condicaoPagamentoId = id(rs["CondicaoPagamentoID"]);
    c.tipoLancamentoId = id(rs["TipoLancamentoID"]);
    c.numeroPedido = texto(rs["NumeroPedido"]);
    c.grupoTabelaPrecoId = id(rs["GrupoTabelaPrecoID"]);
    lerEnderecoTransacao(rs, pEndereco);
    lerBairro(pEndereco.bairroId, pEndereco);
    c.endereco = pEndereco.documento();
    c.ufDestinatario = c.endereco.uf;
    TotaisVenda& t = c.totais;
    t.produtos = rs["ValorTotalProdutos"].toDouble();
    t.icms = rs["ValorTotalICMS"].toDouble();
    t.icmsST = rs["TotalICMSSubst"].toDouble();
    t.ipi = rs["ValorTotalIPI"].toDouble();
    t.frete = rs["ValorFrete"].toDouble();
    t.total = rs["ValorTotalTransacao"].toDouble();
    t.servicos = rs["ValorTotalServicos"].toDouble();
    t.issRetido = rs["ValorTotalISSRetido"].toDouble();
    t.issDevido = rs["ValorTotalISSDevido"].toDouble();
    t.pisRetido = rs["ValorTotalPISRetido"].toDouble();
    t.irrf = rs["ValorTotalIRRFRetido"].toDouble();
    t.inss = rs["ValorTotalINSSRetido"].toDouble();
    t.simplesNacional = rs["TotalSN"].toDouble();
    c.consumidorFinal = rs["ConsumidorFinal"].toBool();
    c.outrasInformacoes = gfFormatarMemoTexto(rs["OutrasInformacoes"]);
    const QString numeroTerceiro = texto(rs["NumeroNotaFiscalTerceiro"]);
    const QString chaveEntrada = texto(rs["ChaveNFeEntrada"]);
    const QDate dataEntrada = rs["DataEntrada"].toDate();
    rs.fechar();

    pNota = lerNotaFiscalVenda(c.transacaoId);
    if (c.notaTerceiro && c.entrada()) {
        c.chaveAcesso = chaveEntrada;
        c.dataEntrada = dataEntrada;
    } else {
        c.chaveAcesso = pNota.chave;
        c.dataEntrada = pNota.dataEntradaSaida;
    }
    c.numeroNota = c.notaTerceiro ? numeroTerceiro : pNota.numero;
    return c;
}

} // namespace

std::optional<CabecalhoVenda> lerCabecalhoVenda(long plTransacaoId)
{
    db::Recordset rs =
        goConexao->consultar(kColunasCabecalho
                                 + QStringLiteral(
                                     " FROM Transacao T WHERE T.TransacaoID = ? AND T.UnidadeOperacionalID = ?"),
                             {qlonglong(plTransacaoId), qlonglong(ui::servicos().unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    NotaFiscalVenda nota;
    EnderecoVenda endereco;
    return cabecalhoDoRegistro(rs, nota, endereco);
}

long transacaoPelaChave(const ModoVenda& m, const QString& psChave)
{
    const QString chave = psChave.trimmed();
    if (chave.isEmpty()) return 0;
    const QVariantList p{chave, qlonglong(m.senso), qlonglong(ui::servicos().unidadeAtual())};
    const QString filtro =
        QStringLiteral(" AND T.SensoID = ? AND T.UnidadeOperacionalID = ?") + filtroTipos(m.tipoTransacao);
    for (const QString& origem :
         {QStringLiteral("SELECT T.TransacaoID FROM NotaFiscal NF INNER JOIN Transacao T ON T.TransacaoID = "
                         "NF.TransacaoID WHERE NF.ChaveNFe = ?"),
          QStringLiteral("SELECT T.TransacaoID FROM Transacao T WHERE T.ChaveNFeEntrada = ?")}) {
        db::Recordset rs = goConexao->consultar(origem + filtro + QStringLiteral(" ORDER BY T.TransacaoID"), p);
        if (!rs.eof()) return long(rs.campo(0).toLongLong());
    }
    return 0;
}

CargaVenda msMontar(Venda& v, long plNumero)
{
    CargaVenda carga;
    db::Recordset rs = goConexao->consultar(
        kColunasCabecalho
            + QStringLiteral(", P.CpfCnpj AS ClienteCpfCnpj, P.Nome AS ClienteNome, "
                             "V.CpfCnpj AS VendedorCpfCnpj, V.Nome AS VendedorNome, N.Codigo AS NaturezaCodigo, "
                             "N.Descricao AS NaturezaDescricao FROM (((Transacao T INNER JOIN Pessoa P ON "
                             "P.PessoaID = T.PessoaID) INNER JOIN Pessoa V ON V.PessoaID = T.VendedorID) INNER JOIN "
                             "Natureza N ON N.NaturezaID = T.NaturezaID) INNER JOIN TipoLancamento L ON "
                             "L.TipoLancamentoID = T.TipoLancamentoID WHERE T.SensoID = ? AND T.TransacaoID = ? AND "
                             "T.UnidadeOperacionalID = ?")
            + filtroTipos(v.modo.tipoTransacao),
        {qlonglong(v.modo.senso), qlonglong(plNumero), qlonglong(ui::servicos().unidadeAtual())});
    if (rs.eof()) return carga;
    carga.encontrada = true;

    TextosCabecalho t;
    t.pessoaNome = rs["ClienteNome"].toString();
    t.pessoaCpfCnpj = texto(rs["ClienteCpfCnpj"]);
    t.vendedorNome = rs["VendedorNome"].toString();
    t.vendedorCpfCnpj = texto(rs["VendedorCpfCnpj"]);
    t.naturezaCodigo = texto(rs["NaturezaCodigo"]);
    t.naturezaDescricao = rs["NaturezaDescricao"].toString();
    EnderecoVenda endereco;
    const CabecalhoVenda c = cabecalhoDoRegistro(rs, carga.nota, endereco);
    t.pessoaCodigo = gfPegarCodigoPessoa(c.pessoaId);
    t.condicaoDescricao = descricaoCondicao(c.condicaoPagamentoId);
    t.tabelaDescricao = descricaoPorId(QStringLiteral("GrupoTabelaPreco"), c.grupoTabelaPrecoId);
    t.bairro = endereco.bairro;
    t.cidade = endereco.cidade;
    // Whatever the kind of transaction, an authorised NF-e is a closed document.
    carga.bloqueada = carga.nota.situacaoId == kNotaAutorizada;
    carga.pagamentosHabilitados = v.modo.entrada() || gfPegarCondicaoPagamentoTransacao(c.transacaoId) == 1;
    const bool retencaoISS = v.documento.retencaoISS; // follows the service entered last
    v.documento = DocumentoVenda{};
    v.documento.cabecalho = c;
    lerLinhasDocumento(v.documento);
    v.documento.retencaoISS = retencaoISS;
    v.textos = t;
    return carga;
}

DadosPessoaVenda lerDadosPessoaVenda(long plPessoaId)
{
    DadosPessoaVenda d;
    d.cpfCnpj = gfPegarCpfCnpjPessoa(plPessoaId);
    d.codigo = gfPegarCodigoPessoa(plPessoaId);
    {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT PessoaEnderecoID, TipoEnderecoID, Logradouro, Numero, Complemento, CEP, BairroID, "
                           "Telefone1, PontoDeReferencia FROM PessoaEndereco WHERE PessoaID = ? AND "
                           "TipoEnderecoID IN (2, 3) ORDER BY TipoEnderecoID, PessoaEnderecoID"),
            {qlonglong(plPessoaId)});
        for (; !rs.eof(); rs.moveNext()) {
            EnderecoVenda e;
            e.pessoaEnderecoId = id(rs["PessoaEnderecoID"]);
            e.logradouro = texto(rs["Logradouro"]);
            e.numero = texto(rs["Numero"]);
            e.complemento = texto(rs["Complemento"]);
            e.cep = texto(rs["CEP"]);
            e.bairroId = id(rs["BairroID"]);
            e.telefone = texto(rs["Telefone1"]);
            e.pontoReferencia = texto(rs["PontoDeReferencia"]);
            lerBairro(e.bairroId, e);
            if (rs["TipoEnderecoID"].toInt() == 2) {
                d.temEnderecoComercial = true;
                d.comercial = e;
                continue;
            }
            QString bloco = QStringLiteral("\r\n") + e.logradouro + QStringLiteral(", ") + e.numero;
            if (!e.complemento.isEmpty()) bloco += QStringLiteral(" - ") + e.complemento;
            bloco += QStringLiteral("\r\nCep: ") + gfFormatarCep(e.cep) + QStringLiteral(" - ") + e.bairro
                     + QLatin1Char('/') + e.uf;
            // Every billing address goes to the additional data, each after a line break.
            if (!d.cobranca.isEmpty()) d.cobranca += QStringLiteral("\r\n");
            d.cobranca += bloco;
            d.ufCobranca = e.uf;
        }
    }
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT C.TransportadorID, C.VendedorID, C.TipoLancamentoID, C.CondicaoPagamentoID, "
                       "C.GrupoTabelaPrecoID, V.Nome AS VendedorNome, V.CpfCnpj AS VendedorCpfCnpj FROM "
                       "PessoaCliente C LEFT JOIN Pessoa V ON V.PessoaID = C.VendedorID WHERE C.PessoaID = ?"),
        {qlonglong(plPessoaId)});
    if (rs.eof()) return d;
    d.transportadorId = id(rs["TransportadorID"]);
    d.vendedorId = id(rs["VendedorID"]);
    d.vendedorNome = rs["VendedorNome"].toString();
    d.vendedorCpfCnpj = texto(rs["VendedorCpfCnpj"]);
    if (!rs["TipoLancamentoID"].isNull()) d.tipoLancamentoId = id(rs["TipoLancamentoID"]);
    if (!rs["CondicaoPagamentoID"].isNull()) {
        d.condicaoPagamentoId = id(rs["CondicaoPagamentoID"]);
        d.condicaoDescricao = descricaoCondicao(*d.condicaoPagamentoId);
    }
    if (!rs["GrupoTabelaPrecoID"].isNull()) {
        d.grupoTabelaPrecoId = id(rs["GrupoTabelaPrecoID"]);
        d.tabelaDescricao = descricaoPorId(QStringLiteral("GrupoTabelaPreco"), *d.grupoTabelaPrecoId);
    }
    return d;
}

void aplicarPessoa(Venda& v, long plPessoaId, const QString& psNome, const DadosPessoaVenda& d)
{
    CabecalhoVenda& c = v.documento.cabecalho;
    TextosCabecalho& t = v.textos;
    c.pessoaId = plPessoaId;
    t.pessoaNome = psNome;
    t.pessoaCpfCnpj = d.cpfCnpj;
    t.pessoaCodigo = d.codigo;
    definirEnderecoCabecalho(v, d.temEnderecoComercial ? d.comercial : EnderecoVenda{});
    c.ufDestinatario = d.ufCobranca.isEmpty() ? c.endereco.uf : d.ufCobranca;
    // Choosing the same party again must not repeat its billing addresses; the text box of the
    // form hands the text back with bare line feeds.
    const auto semCR = [](QString t) { return t.remove(QLatin1Char('\r')); };
    if (!d.cobranca.isEmpty() && !semCR(c.outrasInformacoes).contains(semCR(d.cobranca))) {
        if (!c.outrasInformacoes.isEmpty()) c.outrasInformacoes += QStringLiteral("\r\n");
        c.outrasInformacoes += d.cobranca;
    }
    if (d.vendedorId > 0) {
        c.vendedorId = d.vendedorId;
        t.vendedorNome = d.vendedorNome;
        t.vendedorCpfCnpj = d.vendedorCpfCnpj;
    }
    if (d.tipoLancamentoId) c.tipoLancamentoId = *d.tipoLancamentoId;
    if (d.condicaoPagamentoId) {
        c.condicaoPagamentoId = *d.condicaoPagamentoId;
        t.condicaoDescricao = d.condicaoDescricao;
    }
    if (d.grupoTabelaPrecoId) {
        c.grupoTabelaPrecoId = *d.grupoTabelaPrecoId;
        t.tabelaDescricao = d.tabelaDescricao;
    }
}

} // namespace transacoes
