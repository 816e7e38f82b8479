// The NFM1 records of the São Paulo state sales file (invoices to contributors).
#include "fiscal/nfe_estadual.h"

#include "calc/leitores_documento.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "fiscal/campos_fiscais.h"

#include <algorithm>

namespace fiscal {

namespace {

QVariant idNfm1(long v) { return QVariant::fromValue<qlonglong>(v); }
QString dataHoraNfm1(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy 00:00:00")) : QString();
}
QString cortarNfm1(const QString& psTexto, int piLargura) { return psTexto.left(piLargura).trimmed(); }
double numeroTextoNfm1(const QString& psTexto)
{
    return QString(psTexto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Area code and number, digits only, without leading zeros: the city's prefix goes before a number
// stored without one (8 or 9 digits); one stored with its area code ("(11) 3214-5678") stays whole.
QString telefoneNfm1(const QString& psPrefixo, const QString& psTelefone)
{
    const auto semZeros = [](const QString& t) {
        QString d = gfExtrairNumeros(t);
        while (d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
        return d;
    };
    const QString numero = semZeros(psTelefone);
    if (numero.isEmpty() || numero.size() >= 10) return numero;
    return semZeros(psPrefixo) + numero;
}

QString letraFuncaoNfm1(FuncaoNFM1 f)
{
    switch (f) {
    case FuncaoNFM1::Retificacao: return QStringLiteral("R");
    case FuncaoNFM1::Cancelamento: return QStringLiteral("C");
    default: return QStringLiteral("I");
    }
}

bool nfm1Registro20(const FiltroNFEstadual& f, long id, QStringList& linhas, comum::Resultado& erro)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Transacao.Data, Transacao.Logradouro, Transacao.Numero, Transacao.Complemento, "
                       "Transacao.Cep, Transacao.Telefone1, Transacao.NotaFiscalManual, Transacao.NumeroNotaManual, "
                       "Transacao.SerieNFID, Pessoa.CpfCnpj, Pessoa.IeRg, Pessoa.Nome, Natureza.Abreviacao, "
                       "Natureza.Codigo AS CFOP, Bairro.Descricao AS NomeBairro, Cidade.Descricao AS NomeCidade, "
                       "Cidade.PrefixoDDD, Estado.UF, Estado.PaisID, Pais.Descricao AS NomePais "
                       "FROM (((((Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
                       "INNER JOIN Natureza ON Transacao.NaturezaID = Natureza.NaturezaID) "
                       "INNER JOIN Bairro ON Transacao.BairroID = Bairro.BairroID) "
                       "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                       "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID) "
                       "INNER JOIN Pais ON Estado.PaisID = Pais.PaisID WHERE Transacao.TransacaoID = ?"),
        {idNfm1(id)});
    if (rs.eof()) {
        erro =
            comum::Resultado::falha(QStringLiteral("A transação %1 não tem cliente, natureza, bairro, cidade, estado "
                                                   "ou país: o arquivo não foi gerado.")
                                        .arg(id));
        return false;
    }
    QDate emissao, entradaSaida;
    bool cancelado = false;
    long motivo = 0;
    const QString numeroNota = gfPegarDadosNotaFiscal(id, emissao, entradaSaida, cancelado, motivo);
    const bool manual = rs["NotaFiscalManual"].toBool();
    QString serie =
        gfPegarCampoPorID(long(rs["SerieNFID"].toLongLong()), QStringLiteral("SerieNF"), QStringLiteral("Serie"));
    if (serie.isEmpty()) serie = QStringLiteral("0");
    const bool brasil = rs["PaisID"].toLongLong() == 1;
    const QString fone = telefoneNfm1(rs["PrefixoDDD"].toString(), rs["Telefone1"].toString());
    QStringList c{QStringLiteral("20"),
                  letraFuncaoNfm1(f.funcao),
                  f.funcao == FuncaoNFM1::Cancelamento && motivo > 0
                      ? gfPegarCampoPorID(motivo, QStringLiteral("MotivoAcerto"), QStringLiteral("Descricao"))
                      : QString(),
                  cortarNfm1(rs["Abreviacao"].toString(), 60),
                  serie,
                  manual ? rs["NumeroNotaManual"].toString() : numeroNota,
                  dataHoraNfm1(rs["Data"].toDate()),
                  manual ? QString() : dataHoraNfm1(entradaSaida),
                  f.entrada ? QStringLiteral("0") : QStringLiteral("1"),
                  QString(rs["CFOP"].toString()).remove(QLatin1Char('.')).remove(QLatin1Char('/')).left(4),
                  QString(),
                  QString(),
                  rs["CpfCnpj"].toString(),
                  cortarNfm1(rs["Nome"].toString(), 60),
                  cortarNfm1(rs["Logradouro"].toString(), 60),
                  cortarNfm1(rs["Numero"].toString(), 60),
                  cortarNfm1(rs["Complemento"].toString(), 60),
                  cortarNfm1(rs["NomeBairro"].toString(), 60),
                  brasil ? cortarNfm1(rs["NomeCidade"].toString(), 60) : QStringLiteral("EXTERIOR"),
                  brasil ? rs["UF"].toString().trimmed() : QStringLiteral("EX"),
                  rs["Cep"].toString(),
                  rs["NomePais"].toString(),
                  fone,
                  gfExtrairNumeros(rs["IeRg"].toString())};
    linhas << c.join(QLatin1Char('|'));
    return true;
}

struct TotaisNfm1 {
    double base = 0, icms = 0, baseST = 0, st = 0, ipi = 0, aliquotaISS = 0, iss = 0;
    int linhas = 0;
    bool servicos = false;
    bool semLinhas = false;
};

TotaisNfm1 nfm1Registros30(long id, QStringList& linhas)
{
    TotaisNfm1 t;
    struct Linha30 {
        QString codigo, cfop, descricao, ncm, unidade, cst;
        double quantidade, unitario, aliquotaICMS, aliquotaIPI, ipi;
    };
    QList<Linha30> l;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TransacaoProduto.Quantidade, TransacaoProduto.ValorUnitario, "
            "TransacaoProduto.ValorItemOriginal, TransacaoProduto.ValorAliquotaICMS, "
            "TransacaoProduto.ValorAliquotaIPI, TransacaoProduto.ValorIPI, TransacaoProduto.ValorICMS, "
            "TransacaoProduto.ValorBaseCalculoICMS, TransacaoProduto.ValorBaseCalculoICMSSubst, "
            "TransacaoProduto.ValorICMSSubst, Produto.Codigo, Produto.Descricao, Produto.SituacaoTributaria, "
            "Natureza.Codigo AS CFOP, ClassificacaoFiscal.Codigo AS NCM, UnidadeMedida.Simbologia "
            "FROM (((TransacaoProduto INNER JOIN Produto ON TransacaoProduto.ProdutoID = Produto.ProdutoID) "
            "LEFT JOIN Natureza ON TransacaoProduto.NaturezaID = Natureza.NaturezaID) "
            "LEFT JOIN ClassificacaoFiscal ON Produto.ClassificacaoFiscalID = "
            "ClassificacaoFiscal.ClassificacaoFiscalID) "
            "LEFT JOIN UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID "
            "WHERE TransacaoProduto.TransacaoID = ? ORDER BY TransacaoProduto.TransacaoProdutoID"),
        {idNfm1(id)});
    for (; !rs.eof(); rs.moveNext()) {
        double unitario = rs["ValorUnitario"].toDouble();
        if (gbImprimirDescontoEspecial) unitario = std::max(unitario, rs["ValorItemOriginal"].toDouble());
        l << Linha30{rs["Codigo"].toString(),
                     gfExtrairNumeros(rs["CFOP"].toString()),
                     rs["Descricao"].toString().trimmed(),
                     gfExtrairNumeros(rs["NCM"].toString()),
                     rs["Simbologia"].toString(),
                     rs["SituacaoTributaria"].toString().trimmed(),
                     rs["Quantidade"].toDouble(),
                     unitario,
                     rs["ValorAliquotaICMS"].toDouble(),
                     rs["ValorAliquotaIPI"].toDouble(),
                     rs["ValorIPI"].toDouble()};
        t.base += rs["ValorBaseCalculoICMS"].toDouble();
        t.icms += rs["ValorICMS"].toDouble();
        t.baseST += rs["ValorBaseCalculoICMSSubst"].toDouble();
        t.st += rs["ValorICMSSubst"].toDouble();
        t.ipi += rs["ValorIPI"].toDouble();
    }
    // Unified invoices carry the service lines too, under the header's nature.
    if (gfPegarNotaFiscalUnificada()) {
        db::Recordset s = goConexao->consultar(
            QStringLiteral(
                "SELECT TransacaoServico.Quantidade, TransacaoServico.ValorUnitario, "
                "TransacaoServico.ValorISSPagar, Servico.Codigo, Servico.Descricao, Servico.PercentualISS, "
                "UnidadeMedida.Simbologia, Natureza.Codigo AS CFOP "
                "FROM (((TransacaoServico INNER JOIN Servico ON TransacaoServico.ServicoID = Servico.ServicoID) "
                "INNER JOIN Transacao ON TransacaoServico.TransacaoID = Transacao.TransacaoID) "
                "LEFT JOIN Natureza ON Transacao.NaturezaID = Natureza.NaturezaID) "
                "LEFT JOIN UnidadeMedida ON Servico.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID "
                "WHERE TransacaoServico.TransacaoID = ? ORDER BY TransacaoServico.TransacaoServicoID"),
            {idNfm1(id)});
        for (; !s.eof(); s.moveNext()) {
            l << Linha30{s["Codigo"].toString(),
                         gfExtrairNumeros(s["CFOP"].toString()),
                         s["Descricao"].toString().trimmed(),
                         QString(),
                         s["Simbologia"].toString(),
                         QString(),
                         s["Quantidade"].toDouble(),
                         s["ValorUnitario"].toDouble(),
                         0,
                         0,
                         0};
            if (!t.servicos) t.aliquotaISS = s["PercentualISS"].toDouble();
            t.servicos = true;
            t.iss += s["ValorISSPagar"].toDouble();
        }
    }
    for (const Linha30& x : l) {
        const QString descricao =
            (l.size() > 1 ? QStringLiteral("[") + x.cfop + QStringLiteral("]") : QString()) + x.descricao;
        linhas << QStringList{QStringLiteral("30"),
                              x.codigo,
                              descricao.left(120).trimmed(),
                              x.ncm,
                              x.unidade.left(6).trimmed().toUpper(),
                              valorVirgula(x.quantidade, 4),
                              valorVirgula(x.unitario, 4),
                              valorVirgula(x.quantidade * x.unitario),
                              x.cst,
                              valorVirgula(x.aliquotaICMS),
                              valorVirgula(x.aliquotaIPI),
                              valorVirgula(x.ipi)}
                      .join(QLatin1Char('|'));
    }
    t.linhas = int(l.size());
    if (l.isEmpty()) {
        linhas << QStringLiteral("30|0,00|0,00||0,00|0,0000|0,0000|0,00|000|0,00|0,00|0,00|0,00");
        t.linhas = 1;
        t.semLinhas = true;
    }
    return t;
}

void nfm1Registro40(long id, const TotaisNfm1& t, bool pbSemLinhas, QStringList& linhas)
{
    if (pbSemLinhas) {
        QStringList zeros{QStringLiteral("40")};
        for (int i = 0; i < 14; ++i) zeros << QStringLiteral("0,00");
        linhas << zeros.join(QLatin1Char('|'));
        return;
    }
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorTotalProdutos, ValorFrete, ValorSeguro, ValorOutrasDespesas, TotalICMSSubst, "
                       "ValorTotalIPI, ValorTotalTransacao, ValorTotalServicos FROM Transacao WHERE TransacaoID = ?"),
        {idNfm1(id)});
    const double produtos = rs["ValorTotalProdutos"].toDouble(), frete = rs["ValorFrete"].toDouble();
    const double seguro = rs["ValorSeguro"].toDouble(), outras = rs["ValorOutrasDespesas"].toDouble();
    const double total = rs["ValorTotalTransacao"].toDouble(), servicos = rs["ValorTotalServicos"].toDouble();
    // What the invoice adds to its goods (IPI included) less what it charged for them.
    const double desconto = produtos + frete + seguro + outras + rs["TotalICMSSubst"].toDouble()
                            + rs["ValorTotalIPI"].toDouble() - (total - servicos);
    linhas << QStringList{QStringLiteral("40"),
                          valorVirgula(t.base),
                          valorVirgula(t.icms),
                          valorVirgula(t.baseST),
                          valorVirgula(t.st),
                          valorVirgula(produtos),
                          valorVirgula(frete),
                          valorVirgula(seguro),
                          valorVirgula(desconto),
                          valorVirgula(t.ipi),
                          valorVirgula(outras),
                          valorVirgula(total),
                          valorVirgula(servicos),
                          t.servicos ? valorVirgula(t.aliquotaISS) : QString(),
                          t.servicos ? valorVirgula(t.iss) : QString()}
                  .join(QLatin1Char('|'));
}

void nfm1Registro50(long id, QStringList& linhas)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT FretePagoPessoa, TransportadorID, PlacaVeiculo, UFPlacaVeiculo, Quantidade, Especie, "
                       "Marca, NumeroVolume, PesoLiquido, PesoBruto FROM Transacao WHERE TransacaoID = ?"),
        {idNfm1(id)});
    QStringList c{QStringLiteral("50"), rs["FretePagoPessoa"].toBool() ? QStringLiteral("0") : QStringLiteral("1")};
    const long transportador = long(rs["TransportadorID"].toLongLong());
    if (transportador <= 0) {
        for (int i = 3; i <= 16; ++i) c << QString();
        linhas << c.join(QLatin1Char('|'));
        return;
    }
    db::Recordset t = goConexao->consultar(
        QStringLiteral("SELECT Pessoa.CpfCnpj, Pessoa.Nome, Pessoa.IeRg, PessoaEndereco.Logradouro, "
                       "Cidade.Descricao AS NomeCidade, Estado.UF FROM Pessoa LEFT JOIN (((PessoaEndereco "
                       "INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
                       "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                       "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID) ON Pessoa.PessoaID = "
                       "PessoaEndereco.PessoaID AND PessoaEndereco.TipoEnderecoID = 2 WHERE Pessoa.PessoaID = ?"),
        {idNfm1(transportador)});
    const bool existe = !t.eof();
    auto campo = [&](const char* nome) { return existe ? t[QString::fromLatin1(nome)].toString() : QString(); };
    c << campo("CpfCnpj") << campo("Nome").left(60) << gfExtrairNumeros(campo("IeRg")).left(14)
      << campo("Logradouro").left(60) << campo("NomeCidade").left(60) << campo("UF")
      << rs["PlacaVeiculo"].toString().left(8) << rs["UFPlacaVeiculo"].toString().left(2)
      << rs["Quantidade"].toString().left(15) << rs["Especie"].toString().left(60) << rs["Marca"].toString().left(60)
      << rs["NumeroVolume"].toString().left(60) << valorVirgula(numeroTextoNfm1(rs["PesoLiquido"].toString()), 3)
      << valorVirgula(numeroTextoNfm1(rs["PesoBruto"].toString()), 3);
    linhas << c.join(QLatin1Char('|'));
}

void nfm1Registro60(const FiltroNFEstadual& f, long id, QStringList& linhas)
{
    if (f.funcao == FuncaoNFM1::Cancelamento) {
        linhas << QStringLiteral("60||||");
        return;
    }
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT OutrasInformacoes FROM Transacao WHERE TransacaoID = ?"),
                             {idNfm1(id)});
    QString texto = rs.eof() ? QString() : gfFormatarMemoTexto(rs["OutrasInformacoes"]);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    linhas << QStringLiteral("60|||") + texto;
}

} // namespace

QString gfMontarNFM1(const FiltroNFEstadual& f, const QList<long>& ids, comum::Resultado& erro)
{
    erro = comum::Resultado::sucesso();
    QStringList linhas{QStringLiteral("10|1,00|")
                       + gfPegarCampoPorID(f.unidade, QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj"))
                       + QLatin1Char('|') + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('|')
                       + f.fim.toString(QStringLiteral("dd/MM/yyyy"))};
    int r30 = 0;
    for (long id : ids) {
        if (!nfm1Registro20(f, id, linhas, erro)) return QString();
        const TotaisNfm1 t = nfm1Registros30(id, linhas);
        r30 += t.linhas;
        nfm1Registro40(id, t, t.semLinhas, linhas);
        nfm1Registro50(id, linhas);
        nfm1Registro60(f, id, linhas);
    }
    const int n = int(ids.size());
    linhas << QStringLiteral("90|%1|%2|%1|%1|%1").arg(n, 5, 10, QLatin1Char('0')).arg(r30, 5, 10, QLatin1Char('0'));
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace fiscal
