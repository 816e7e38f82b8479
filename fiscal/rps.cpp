/*
 * Lists service transactions with or without an RPS, issues numbers for the chosen ones and
 * prepares the text rows from which the receipts are printed. Issuing writes one RPS row per
 * transaction, and that row ties the steps together: it moves a transaction from the pending list
 * to the issued one, raises the next free number and is required by gfMontarLinhasRPS, which skips
 * a transaction without it. Issuing therefore has to come before building the print rows. Those
 * rows pass through the work table RelatorioRPS and are read back from there.
 */
#include "fiscal/rps.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/opcoes.h"
#include "fiscal/campos_fiscais.h"

namespace fiscal {

namespace {

// The width of long differs between platforms, so ids and numbers are bound as 64-bit values.
QVariant idRps(long v) { return QVariant::fromValue<qlonglong>(v); }

QString valorRps(double v) { return gfFormatarValor(v); }

} // namespace

// Selects the number sequence that gfEmitirRPS uses for the RPSC type: 2 when the unified invoice
// option is on, otherwise 1.
int gfTipoNumeracaoRPS() { return gfPegarNotaFiscalUnificada() ? 2 : 1; }

// Rows of type 3 count in addition to those of the requested type: if type 1 has reached 40 and
// type 3 has reached 45 in the unit, the next number for type 1 is 46. MAX over no rows is null,
// which reads as 0 and gives 1. Nothing is reserved here, so a number shown to the user can be
// outdated by the time of issue.
long gfProximoRPS(long plUnidade, int piNumeracao)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT MAX(NumeroRPS) AS Maior FROM RPS WHERE UnidadeOperacionalID = ? AND TipoRPS IN (?, 3)"),
        {idRps(plUnidade), piNumeracao});
    return (rs.eof() ? 0 : long(rs["Maior"].toLongLong())) + 1;
}

// Both variants share the filter and its parameter order, and %1 in the common part takes the
// joined tables. Issued transactions come by descending RPS number; pending ones come by date and
// leave out those marked as manual invoices, where a null mark counts as not manual.
QList<LinhaRPS> gfListarRPS(long plUnidade, bool pbEmitidos, bool pbConjugada, const QDate& pdtInicio,
                            const QDate& pdtFim)
{
    QList<LinhaRPS> l;
    // The end is exclusive and one day later, so entries with a time on the last day are kept: a
    // period ending on 31 March tests for dates before 1 April.
    const QVariantList p{pbConjugada ? 3 : 2, pdtInicio, pdtFim.addDays(1), idRps(plUnidade)};
    const QString base =
        QStringLiteral("FROM %1 WHERE Transacao.TipoTransacaoID = ? AND Transacao.Data >= ? AND Transacao.Data < ? "
                       "AND Transacao.UnidadeOperacionalID = ? ");
    QString sql;
    if (pbEmitidos)
        sql = QStringLiteral("SELECT Transacao.TransacaoID, Transacao.Data, Pessoa.Nome, Transacao.ValorTotalServicos, "
                             "RPS.NumeroRPS ")
              + base.arg(QStringLiteral("(Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
                                        "INNER JOIN RPS ON Transacao.TransacaoID = RPS.TransacaoID"))
              + QStringLiteral("ORDER BY RPS.NumeroRPS DESC");
    else
        sql = QStringLiteral("SELECT Transacao.TransacaoID, Transacao.Data, Pessoa.Nome, Transacao.ValorTotalServicos ")
              + base.arg(QStringLiteral("Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID"))
              + QStringLiteral("AND COALESCE(Transacao.NotaFiscalManual, 0) = 0 AND NOT EXISTS (SELECT RPSID FROM RPS "
                               "WHERE RPS.TransacaoID = Transacao.TransacaoID) ORDER BY Transacao.Data, "
                               "Transacao.TransacaoID");
    db::Recordset rs = goConexao->consultar(sql, p);
    // The pending query does not select NumeroRPS, so the column is read only for issued rows and
    // the others get 0.
    for (; !rs.eof(); rs.moveNext())
        l << LinhaRPS{long(rs["TransacaoID"].toLongLong()), pbEmitidos ? long(rs["NumeroRPS"].toLongLong()) : 0,
                      rs["Data"].toDate(), rs["Nome"].toString(), rs["ValorTotalServicos"].toDouble()};
    return l;
}

comum::Resultado gfEmitirRPS(const QList<long>& ids, TipoRPS peTipo, long plPrimeiro, long plUnidade, qint16 piPerm)
{
    // Only RPSC depends on the unified invoice option; the other types number by their own enum
    // value.
    const int numeracao = peTipo == TipoRPS::RPSC ? gfTipoNumeracaoRPS() : int(peTipo);
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // The next number is read again inside the transaction, whatever the caller was shown
        // before. A higher start is accepted and leaves a gap: with 120 as the next number, 130
        // passes and 119 is refused.
        const long proximo = gfProximoRPS(plUnidade, numeracao);
        if (plPrimeiro < proximo)
            return comum::Resultado::falha(QStringLiteral("O número do RPS deve ser maior ou igual a %1.").arg(proximo),
                                           QStringLiteral("panNota"));
        long numero = plPrimeiro;
        for (long id : ids) {
            db::Recordset ja =
                goConexao->consultar(QStringLiteral("SELECT RPSID FROM RPS WHERE TransacaoID = ?"), {idRps(id)});
            // A transaction that already has an RPS is passed over without using up a number. With
            // 7, 8 and 9 chosen, 8 already issued and 50 as the start, 7 gets 50 and 9 gets 51. If
            // all are passed over, the result is still a success.
            if (!ja.eof()) continue;
            const int resultado = gfInserirComNovoID(QStringLiteral("RPS"), [&](long chave) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO RPS (RPSID, TransacaoID, TipoRPS, NumeroRPS, "
                                                    "UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?)"),
                                     piPerm, false,
                                     {idRps(chave), idRps(id), int(peTipo), idRps(numero), idRps(plUnidade)});
            });
            if (resultado != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
            ++numero;
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    return r;
}

// The default also catches stored type values that match neither case, since gfMontarLinhasRPS
// casts the database number straight to the enum.
QString gfTituloRPS(TipoRPS peTipo)
{
    switch (peTipo) {
    case TipoRPS::RPSM: return QStringLiteral("RPS/M - RECIBO PROVISÓRIO DE SERVIÇOS/NOTA FISCAL MISTA");
    case TipoRPS::RPSC: return QStringLiteral("RPS/C - RECIBO PROVISÓRIO DE SERVIÇOS SIMPLIFICADO");
    default: return QStringLiteral("RPS - RECIBO PROVISÓRIO DE SERVIÇOS");
    }
}

// Fills the work table with one row per receipt, everything as formatted text, and then reads it
// into pDados. On failure pDados is left as the caller passed it.
comum::Resultado gfMontarLinhasRPS(const QList<long>& ids, long plUnidade, qint16 piPermissao, report::Dados& pDados)
{
    struct Coluna {
        QString nome;
        int largura;
    };
    // largura is the number of characters kept when the value is written. The list also decides
    // what is written: a value stored in v under a name absent from here would be dropped
    // silently. ValorTotalServico is wide because it holds a caption as well as the amount.
    QList<Coluna> colunas = {{QStringLiteral("Numero"), 10},
                             {QStringLiteral("DataEmissao"), 10},
                             {QStringLiteral("Titulo"), 100},
                             {QStringLiteral("NomeTomador"), 150},
                             {QStringLiteral("CNPJTomador"), 20},
                             {QStringLiteral("IMunicipalTomador"), 20},
                             {QStringLiteral("EnderecoTomador"), 255},
                             {QStringLiteral("MunicipioTomador"), 20},
                             {QStringLiteral("UFTomador"), 2},
                             {QStringLiteral("emailTomador"), 100},
                             {QStringLiteral("ValorTotalServico"), 200},
                             {QStringLiteral("CodigoDescricaoServico"), 200},
                             {QStringLiteral("TotalDeducao"), 20},
                             {QStringLiteral("BaseCalculoISS"), 20},
                             {QStringLiteral("AliquotaISS"), 5},
                             {QStringLiteral("ValorDevidoISS"), 20},
                             {QStringLiteral("ValorRetidoISS"), 20},
                             {QStringLiteral("ValorRetidoPisCofinsCSLL"), 20},
                             {QStringLiteral("ValorRetidoINSS"), 20},
                             {QStringLiteral("ValorRetidoIRRF"), 20},
                             {QStringLiteral("OutrasInformacoes"), 20}};
    for (int n = 1; n <= 10; ++n)
        colunas << Coluna{QStringLiteral("DiscriminacaoLinha%1").arg(n), 100}
                << Coluna{QStringLiteral("Qtde%1").arg(n), 10}
                << Coluna{QStringLiteral("ValorServicoLinha%1").arg(n), 10};
    const QString tabela = QStringLiteral("RelatorioRPS");
    comum::Resultado r = gfConstruirTrabalho(tabela, piPermissao, [&](ConstrucaoTrabalho& trabalho) {
        // Clearing comes first so that receipts of an earlier run are not read back with the new
        // ones.
        if (trabalho.limpar() != kSqlExecutado) return kSqlErro;
        for (long id : ids) {
            // The inner joins make the RPS row and the full chain of district, city and state
            // mandatory; if one is absent the query is empty and the receipt is skipped without an
            // error.
            db::Recordset rs = goConexao->consultar(
                QStringLiteral(
                    "SELECT Transacao.Data, Transacao.Logradouro, Transacao.Numero, Transacao.Complemento, "
                    "Transacao.Cep, Transacao.ValorTotalServicos, Transacao.ValorTotalISSRetido, "
                    "Transacao.ValorTotalISSDevido, Transacao.ValorTotalPISRetido, Transacao.ValorTotalIRRFRetido, "
                    "Transacao.ValorTotalINSSRetido, Transacao.OutrasInformacoes, Pessoa.Nome, Pessoa.CpfCnpj, "
                    "Pessoa.TipoPessoaID, Pessoa.Ccm, Pessoa.Email, RPS.NumeroRPS, RPS.TipoRPS, "
                    "Bairro.Descricao AS NomeBairro, Cidade.Descricao AS NomeCidade, Estado.UF "
                    "FROM ((((Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
                    "INNER JOIN RPS ON Transacao.TransacaoID = RPS.TransacaoID) "
                    "INNER JOIN Bairro ON Transacao.BairroID = Bairro.BairroID) "
                    "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                    "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID WHERE Transacao.TransacaoID = ?"),
                {idRps(id)});
            if (rs.eof()) continue;
            QString endereco = rs["Logradouro"].toString() + QStringLiteral(", ") + rs["Numero"].toString();
            if (!rs["Complemento"].toString().trimmed().isEmpty())
                endereco += QStringLiteral(" - ") + rs["Complemento"].toString();
            endereco += QStringLiteral(" - CEP: ") + gfFormatarCep(rs["Cep"].toString()) + QStringLiteral(" - ")
                        + rs["NomeBairro"].toString();
            QMap<QString, QVariant> v;
            v[QStringLiteral("Numero")] = fiscal::numeroNoFormatoNota(long(rs["NumeroRPS"].toLongLong()));
            v[QStringLiteral("DataEmissao")] = gfFormatarDataMascara(rs["Data"]);
            v[QStringLiteral("Titulo")] = gfTituloRPS(TipoRPS(rs["TipoRPS"].toInt()));
            v[QStringLiteral("NomeTomador")] = rs["Nome"].toString();
            v[QStringLiteral("CNPJTomador")] =
                gfFormatarCpfCnpj(gfExtrairNumeros(rs["CpfCnpj"].toString()), rs["TipoPessoaID"].toInt());
            v[QStringLiteral("IMunicipalTomador")] = rs["Ccm"].toString();
            v[QStringLiteral("EnderecoTomador")] = endereco;
            v[QStringLiteral("MunicipioTomador")] = rs["NomeCidade"].toString();
            v[QStringLiteral("UFTomador")] = rs["UF"].toString();
            v[QStringLiteral("emailTomador")] = rs["Email"].toString();
            const double servicos = rs["ValorTotalServicos"].toDouble();
            v[QStringLiteral("ValorTotalServico")] =
                QStringLiteral("VALOR TOTAL DA PRESTAÇÃO DE SERVIÇOS    R$ ") + valorRps(servicos);
            // Deductions are fixed at zero, which is why the tax base below equals the services
            // total.
            v[QStringLiteral("TotalDeducao")] = valorRps(0);
            v[QStringLiteral("BaseCalculoISS")] = valorRps(servicos);
            // The printed tax due is the sum of both parts: 30,00 due and 20,00 withheld print as
            // 50,00, and the 20,00 appears again in its own field.
            v[QStringLiteral("ValorDevidoISS")] =
                valorRps(rs["ValorTotalISSDevido"].toDouble() + rs["ValorTotalISSRetido"].toDouble());
            v[QStringLiteral("ValorRetidoISS")] = valorRps(rs["ValorTotalISSRetido"].toDouble());
            v[QStringLiteral("ValorRetidoPisCofinsCSLL")] = valorRps(rs["ValorTotalPISRetido"].toDouble());
            v[QStringLiteral("ValorRetidoINSS")] = valorRps(rs["ValorTotalINSSRetido"].toDouble());
            v[QStringLiteral("ValorRetidoIRRF")] = valorRps(rs["ValorTotalIRRFRetido"].toDouble());
            v[QStringLiteral("OutrasInformacoes")] = gfFormatarMemoTexto(rs["OutrasInformacoes"]);
            // Left joins keep a service that has no subgroup or group, so its line still prints
            // with those texts empty.
            db::Recordset s = goConexao->consultar(
                QStringLiteral(
                    "SELECT TransacaoServico.Quantidade, TransacaoServico.ValorUnitario, "
                    "TransacaoServico.ComplementoServico, Servico.Codigo, Servico.Descricao, "
                    "GrupoServico.CodigoPrefeitura, GrupoServico.Descricao AS NomeGrupo, GrupoServico.AliquotaISS "
                    "FROM ((TransacaoServico INNER JOIN Servico ON TransacaoServico.ServicoID = Servico.ServicoID) "
                    "LEFT JOIN SubGrupoServico ON Servico.SubGrupoServicoID = SubGrupoServico.SubGrupoServicoID) "
                    "LEFT JOIN GrupoServico ON SubGrupoServico.GrupoServicoID = GrupoServico.GrupoServicoID "
                    "WHERE TransacaoServico.TransacaoID = ? ORDER BY TransacaoServico.TransacaoServicoID"),
                {idRps(id)});
            for (int n = 1; !s.eof(); s.moveNext(), ++n) {
                // The receipt has one field for service code and one for rate, and the first
                // service fills both for the whole receipt.
                if (n == 1) {
                    v[QStringLiteral("CodigoDescricaoServico")] =
                        s["CodigoPrefeitura"].toString() + QStringLiteral(" - ") + s["NomeGrupo"].toString();
                    v[QStringLiteral("AliquotaISS")] = gfFormatarNumeroBrasil(s["AliquotaISS"].toDouble(), 2);
                }
                // The table has ten line slots, so later services are not written out, while the
                // totals above, taken from Transacao, do not depend on these lines. The continue
                // still advances the recordset through the loop header.
                if (n > 10) continue;
                QString descricao =
                    campoNumerico(s["Codigo"].toString(), 5) + QStringLiteral(" - ") + s["Descricao"].toString();
                if (!s["ComplementoServico"].toString().trimmed().isEmpty())
                    descricao += QLatin1Char(' ') + s["ComplementoServico"].toString();
                const double quantidade = s["Quantidade"].toDouble();
                v[QStringLiteral("DiscriminacaoLinha%1").arg(n)] = descricao;
                v[QStringLiteral("Qtde%1").arg(n)] = gfFormatarNumeroBrasil(quantidade, 2);
                v[QStringLiteral("ValorServicoLinha%1").arg(n)] =
                    gfFormatarNumeroBrasil(gfArredondar(s["ValorUnitario"].toDouble() * quantidade, 2), 2);
            }
            QStringList nomes;
            QVariantList valores;
            // Names and values are appended as pairs so that their positions match. Columns
            // without a value stay out of the insert: with two services, DiscriminacaoLinha3 to
            // DiscriminacaoLinha10 are not mentioned.
            for (const Coluna& c : colunas) {
                if (!v.contains(c.nome)) continue;
                nomes << c.nome;
                valores << v[c.nome].toString().left(c.largura);
            }
            if (trabalho.inserir(nomes, valores) != kSqlExecutado) return kSqlErro;
        }
        return kSqlExecutado;
    });
    // A failure that brings its own message is passed on unchanged; one without text gets the
    // general write error, so the user is not shown an empty message.
    if (!r) return r.mensagem.isEmpty() ? comum::Resultado::falha(comum::kErroGravacao) : r;
    pDados = ConstrucaoTrabalho(tabela, piPermissao).ler({QStringLiteral("Numero")});
    return comum::Resultado::sucesso();
}

} // namespace fiscal
