#include "collection/remessa.h"

#include "calc/consultas.h"
#include "collection/arquivo_remessa.h"
#include "collection/bancos_cobranca.h"
#include "collection/codigos_boleto.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "parties/valores_parametro.h"
#include "platform/db/recordset.h"

#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

namespace cobranca {

namespace {

QString textoRemessa(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString soDigitosRemessa(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c.isDigit()) d += c;
    return d;
}

// The slip as it was printed: its portfolio, nosso número, amounts and payer.
TituloCnab lerTituloCnab(long titulo, const DadosContaRemessa& conta, bool& outroBanco)
{
    outroBanco = false;
    TituloCnab t;
    t.lancamentoID = titulo;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT L.NossoNumero, K.Codigo, K.BancoID, L.ValorOriginal, L.DataVencimento, L.DataEmissao, "
                       "K.TaxaMulta, K.TaxaJurosDia, K.Aceite, P.Nome, P.TipoPessoaID, P.CpfCnpj, L.PessoaID FROM "
                       "(Lancamento L INNER JOIN Pessoa P ON P.PessoaID = L.PessoaID) LEFT JOIN CarteiraCobranca K ON "
                       "K.CarteiraCobrancaID = L.CarteiraCobrancaID WHERE L.LancamentoID = ?"),
        {qlonglong(titulo)});
    if (rs.eof()) return t;
    t.nossoNumero = textoRemessa(rs.campo(0));
    t.carteira = textoRemessa(rs.campo(1));
    outroBanco = !t.carteira.isEmpty() && long(rs.campo(2).toLongLong()) != conta.bancoID;
    const double valor = rs.campo(3).toDouble();
    t.centavos = gfCentavos(valor);
    t.vencimento = rs.campo(4).toDate();
    t.emissao = rs.campo(5).toDate();
    t.taxaMulta = rs.campo(6).toDouble();
    t.jurosDiaCentavos = gfCentavos(valor * rs.campo(7).toDouble() / 100);
    t.aceite = rs.campo(8).toBool();
    t.sacado = textoRemessa(rs.campo(9));
    t.tipoPessoa = rs.campo(10).toInt();
    t.documento = soDigitosRemessa(textoRemessa(rs.campo(11)));
    const qlonglong pessoa = rs.campo(12).toLongLong();
    rs.fechar();
    if (!t.nossoNumero.isEmpty() && !t.carteira.isEmpty() && !outroBanco)
        t.digitoNossoNumero =
            gfDigitoNossoNumero(conta.numeroBanco, t.carteira, conta.agencia, conta.conta, t.nossoNumero);
    db::Recordset e = calc::consultar(
        QStringLiteral("SELECT E.Logradouro, E.Numero, E.Complemento, E.Cep, B.Descricao, C.Descricao, U.UF FROM "
                       "((PessoaEndereco E LEFT JOIN Bairro B ON B.BairroID = E.BairroID) LEFT JOIN Cidade C ON "
                       "C.CidadeID = B.CidadeID) LEFT JOIN Estado U ON U.EstadoID = C.EstadoID WHERE E.PessoaID = ? "
                       "AND E.TipoEnderecoID = 3"),
        {pessoa});
    if (e.eof()) return t;
    t.logradouro = textoRemessa(e.campo(0));
    t.numeroEndereco = textoRemessa(e.campo(1));
    t.complemento = textoRemessa(e.campo(2));
    t.cep = soDigitosRemessa(textoRemessa(e.campo(3)));
    t.bairro = textoRemessa(e.campo(4));
    t.cidade = textoRemessa(e.campo(5));
    t.uf = textoRemessa(e.campo(6));
    return t;
}

} // namespace

DadosContaRemessa gfLerContaRemessa(long plContaMovimentoID)
{
    DadosContaRemessa d;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT C.PessoaID, P.Nome, C.Agencia, C.DigitoAgencia, C.Numero, C.DigitoConta, "
                            "C.CdEmpresaBanco, M.Descricao, C.ModeloRemessaID, P.Codigo FROM (ContaMovimento C INNER "
                            "JOIN Pessoa P ON P.PessoaID = C.PessoaID) LEFT JOIN ModeloRemessa M ON M.ModeloRemessaID "
                            "= C.ModeloRemessaID WHERE C.ContaMovimentoID = ?"),
                        {qlonglong(plContaMovimentoID)});
    if (rs.eof()) return d;
    auto texto = [&rs](int i) { return textoRemessa(rs.campo(i)); };
    d.bancoID = long(rs.campo(0).toLongLong());
    d.banco = texto(1).toUpper();
    d.agencia = texto(2);
    d.digitoAgencia = texto(3);
    d.conta = texto(4);
    d.digitoConta = texto(5);
    d.codigoEmpresa = texto(6);
    d.modeloRemessa = texto(7);
    d.modeloRemessaID = long(rs.campo(8).toLongLong());
    d.numeroBanco = texto(9);
    return d;
}

QList<TituloRemessa> gfListarTitulosRemessa(long plContaMovimentoID, const QDate& pdInicial, const QDate& pdFinal)
{
    QList<TituloRemessa> l;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT L.LancamentoID, P.Nome, P.CpfCnpj, P.TipoPessoaID, L.DataEmissao, L.DataVencimento, "
                       "L.ValorOriginal FROM ((Lancamento L INNER JOIN Pessoa P ON P.PessoaID = L.PessoaID) INNER "
                       "JOIN CarteiraCobranca K ON K.CarteiraCobrancaID = L.CarteiraCobrancaID) INNER JOIN "
                       "ContaMovimento C ON C.PessoaID = K.BancoID WHERE C.ContaMovimentoID = ? AND "
                       "L.SensoLancamentoID = 1 AND L.TipoContaAcerto IS NULL AND L.TipoLancamentoID = 3 AND "
                       "L.SituacaoID IN (3, 5) AND L.UnidadeOperacionalID = ? AND L.DataVencimento >= ? AND "
                       "L.DataVencimento <= ? ORDER BY L.DataVencimento"),
        {qlonglong(plContaMovimentoID), qlonglong(calc::unidadeAtual()), pdInicial.toString(Qt::ISODate),
         pdFinal.toString(Qt::ISODate)});
    for (; !rs.eof(); rs.moveNext()) {
        TituloRemessa t;
        t.lancamentoID = long(rs.campo(0).toLongLong());
        t.cliente = rs.campo(1).toString().toUpper();
        t.cpfCnpj = gfFormatarCpfCnpj(rs.campo(2).toString(), rs.campo(3).toInt());
        t.emissao = rs.campo(4).toDate();
        t.vencimento = rs.campo(5).toDate();
        t.valor = rs.campo(6).toDouble();
        l << t;
    }
    return l;
}

QString gfConsistirContaRemessa(const DadosContaRemessa& d)
{
    if (!gfBancoComRemessa(d.numeroBanco))
        return QStringLiteral("O banco %1 não tem arquivo remessa: o sistema gera o arquivo dos bancos %2.")
            .arg(d.banco, gfNumerosBancosComRemessa());
    if (d.modeloRemessaID <= 0)
        return QStringLiteral("A conta não tem modelo de arquivo remessa: escolha-o no cadastro da conta.");
    if (d.modeloRemessaID != kModeloCnab400)
        return QStringLiteral("O sistema não gera o modelo \"%1\": escolha o modelo CNAB 400 no cadastro da conta.")
            .arg(d.modeloRemessa);
    if (gfBancoCobranca(d.numeroBanco)->remessaExigeCodigoEmpresa && d.codigoEmpresa.isEmpty())
        return QStringLiteral("A conta não tem o Código da Empresa no Banco.");
    return {};
}

QMap<long, long> gfTitulosJaEnviados(const QList<long>& plTitulos)
{
    QMap<long, long> l;
    for (long id : plTitulos) {
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT NumeroRemessa FROM Lancamento WHERE LancamentoID = ? AND NumeroRemessa IS NOT NULL"),
            {qlonglong(id)});
        if (!rs.eof()) l.insert(id, long(rs.campo(0).toLongLong()));
    }
    return l;
}

namespace {

QString listaTitulos(const QList<long>& l)
{
    QStringList n;
    for (long id : l) n << QString::number(id);
    return n.join(QStringLiteral(", "));
}

// A pending file whose remittance was committed (its titles carry its number and the account
// reached it) is published; one whose transaction never committed is removed.
QStringList concluirPendentes(const QString& pasta)
{
    QStringList avisos;
    for (const RemessaPendente& pend : gfRemessasPendentes(pasta)) {
        db::Recordset c =
            calc::consultar(QStringLiteral("SELECT NumeroRemessa FROM ContaMovimento WHERE ContaMovimentoID = ?"),
                            {qlonglong(pend.conta)});
        bool confirmada = !c.eof() && c.campo(0).toLongLong() >= pend.numero && !pend.titulos.isEmpty();
        c.fechar();
        for (long id : pend.titulos) {
            if (!confirmada) break;
            db::Recordset t =
                calc::consultar(QStringLiteral(
                                    "SELECT LancamentoID FROM Lancamento WHERE LancamentoID = ? AND NumeroRemessa = ?"),
                                {qlonglong(id), qlonglong(pend.numero)});
            confirmada = !t.eof();
        }
        if (!confirmada) {
            QFile::remove(pend.pendente);
            continue;
        }
        QString erro;
        const QString destino = gfPublicarRemessa(pend.pendente, pend.destino, pend.numero, QString(), erro);
        avisos << (destino.isEmpty() ? QStringLiteral("O arquivo da remessa nº %1 continua em %2: %3")
                                           .arg(pend.numero)
                                           .arg(pend.pendente, erro)
                                     : QStringLiteral("O arquivo da remessa nº %1, que não tinha sido concluído, "
                                                      "foi gravado em %2.")
                                           .arg(pend.numero)
                                           .arg(destino));
    }
    return avisos;
}

} // namespace

comum::Resultado gfGravarRemessa(const PedidoRemessa& p, qint16 piPermissao, QList<long>* plDeixados)
{
    if (plDeixados) plDeixados->clear();
    const DadosContaRemessa conta = gfLerContaRemessa(p.contaID);
    const QString erroConta = gfConsistirContaRemessa(conta);
    if (!erroConta.isEmpty()) return comum::Resultado::emCaixa(erroConta, comum::Caixa::Aviso);
    if (!gfCarteirasRemessa(conta.numeroBanco).contains(p.carteira))
        return comum::Resultado::emCaixa(QStringLiteral("A carteira \"%1\" não é do banco %2.")
                                             .arg(p.carteira, conta.numeroBanco),
                                         comum::Caixa::Aviso);
    RemessaCnab r;
    r.conta.banco = conta.numeroBanco;
    r.conta.agencia = conta.agencia;
    r.conta.digitoAgencia = conta.digitoAgencia;
    r.conta.conta = conta.conta;
    r.conta.digitoConta = conta.digitoConta;
    const QString erroNumeros = gfNormalizarContaCnab(r.conta);
    if (!erroNumeros.isEmpty()) return comum::Resultado::emCaixa(erroNumeros, comum::Caixa::Aviso);
    // The nosso número's digit is worked out from the account's digits, as the slip printed it.
    DadosContaRemessa contaDigitos = conta;
    contaDigitos.agencia = r.conta.agencia;
    contaDigitos.conta = r.conta.conta;
    // The code as the bank gave it, only its punctuation dropped: anything else is refused, not cut.
    r.conta.codigoEmpresa = conta.codigoEmpresa;
    r.conta.codigoEmpresa.remove(QRegularExpression(QStringLiteral("[.\\-/ ]")));
    db::Recordset ced = calc::consultar(QStringLiteral("SELECT Nome, CpfCnpj FROM Pessoa WHERE PessoaID = ?"),
                                        {qlonglong(calc::unidadeAtual())});
    if (!ced.eof()) {
        r.conta.nomeEmpresa = textoRemessa(ced.campo(0));
        r.conta.cnpjEmpresa = soDigitosRemessa(textoRemessa(ced.campo(1)));
    }
    ced.fechar();
    r.instrucao1 = p.instrucao1.trimmed();
    r.instrucao2 = p.instrucao2.trimmed();
    r.gravacao = gdtDataTrabalho;
    for (long id : p.titulos) {
        bool outroBanco = false;
        r.titulos << lerTituloCnab(id, contaDigitos, outroBanco);
        const TituloCnab& t = r.titulos.last();
        if (outroBanco)
            return comum::Resultado::emCaixa(QStringLiteral("Título %1 (%2): a carteira \"%3\" não é do banco %4.")
                                                 .arg(QString::number(id), t.sacado, t.carteira, conta.numeroBanco),
                                             comum::Caixa::Aviso);
        if (!t.carteira.isEmpty() && t.carteira != p.carteira)
            return comum::Resultado::emCaixa(QStringLiteral("Título %1 (%2): foi emitido na carteira \"%3\", não na "
                                                            "carteira \"%4\".")
                                                 .arg(QString::number(id), t.sacado, t.carteira, p.carteira),
                                             comum::Caixa::Aviso);
    }
    // Every title is checked before the transaction opens: a refusal writes nothing.
    r.numeroRemessa = 1;
    const ArquivoCnab prova = gfMontarRemessaCnab400(r);
    if (!prova.ok()) return comum::Resultado::emCaixa(prova.erro, comum::Caixa::Aviso);

    const QStringList avisos = concluirPendentes(QFileInfo(p.arquivo).absolutePath());
    const QList<TituloCnab> listados = r.titulos;
    QList<long> deixados;
    QString pendente;
    const comum::Resultado gravado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // The number and the titles are taken here, where a second workstation waits for us.
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT NumeroRemessa FROM ContaMovimento WHERE ContaMovimentoID = ?"),
                            {qlonglong(p.contaID)});
        r.numeroRemessa = rs.eof() ? 1 : long(rs.campo(0).toLongLong()) + 1;
        rs.fechar();
        int s = gfExecutarSQL(QStringLiteral("UPDATE ContaMovimento SET NumeroRemessa = ? WHERE ContaMovimentoID = ?"),
                              piPermissao, false, {qlonglong(r.numeroRemessa), qlonglong(p.contaID)});
        deixados.clear();
        r.titulos.clear();
        for (const TituloCnab& t : listados) {
            if (s != kSqlExecutado) break;
            db::Recordset atual =
                calc::consultar(QStringLiteral("SELECT NumeroRemessa FROM Lancamento WHERE LancamentoID = ?"),
                                {qlonglong(t.lancamentoID)});
            const QVariant visto = atual.eof() || atual.campo(0).isNull() ? QVariant() : atual.campo(0).toLongLong();
            atual.fechar();
            const bool livre =
                visto.isNull()
                || (p.reenviar.contains(t.lancamentoID) && p.reenviar.value(t.lancamentoID) == visto.toLongLong());
            if (!livre) {
                deixados << t.lancamentoID;
                continue;
            }
            s = gfExecutarSQL(visto.isNull()
                                  ? QStringLiteral("UPDATE Lancamento SET NumeroRemessa = ?, DataRemessa = ? "
                                                   "WHERE LancamentoID = ? AND NumeroRemessa IS NULL")
                                  : QStringLiteral("UPDATE Lancamento SET NumeroRemessa = ?, DataRemessa = ? "
                                                   "WHERE LancamentoID = ? AND NumeroRemessa = ?"),
                              piPermissao, false,
                              visto.isNull() ? QVariantList{qlonglong(r.numeroRemessa), pessoas::dataTrabalho(),
                                                            qlonglong(t.lancamentoID)}
                                             : QVariantList{qlonglong(r.numeroRemessa), pessoas::dataTrabalho(),
                                                            qlonglong(t.lancamentoID), visto});
            r.titulos << t;
        }
        if (s != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        if (r.titulos.isEmpty())
            return comum::Resultado::emCaixa(QStringLiteral("Os títulos %1 já foram enviados ao banco em outra "
                                                            "remessa: nenhum arquivo foi gerado.")
                                                 .arg(listaTitulos(deixados)),
                                             comum::Caixa::Aviso);
        const ArquivoCnab a = gfMontarRemessaCnab400(r);
        if (!a.ok()) return comum::Resultado::emCaixa(a.erro, comum::Caixa::Aviso);
        // Written before the commit under a name no reader takes; it becomes the file after it.
        pendente = gfNomePendenteRemessa(p.arquivo, p.contaID, r.numeroRemessa);
        QString erro;
        if (!gfGravarPendenteRemessa(pendente, a.conteudo, erro)) {
            pendente.clear();
            const QString motivo = QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(p.arquivo, erro);
            return comum::Resultado::emCaixa(motivo, comum::Caixa::Erro);
        }
        return comum::Resultado::sucesso();
    });
    if (!gravado.ok) {
        if (!pendente.isEmpty()) QFile::remove(pendente);
        return gravado;
    }
    if (plDeixados) *plDeixados = deixados;
    QString erro;
    const QString destino = gfPublicarRemessa(pendente, p.arquivo, r.numeroRemessa, p.substituir, erro);
    QStringList nota = avisos;
    if (destino.isEmpty())
        nota << QStringLiteral("Remessa nº %1 gravada, mas o arquivo ficou em %2 (%3): a próxima exportação para "
                               "esta pasta o conclui.")
                    .arg(r.numeroRemessa)
                    .arg(pendente, erro);
    else
        nota << QStringLiteral("Arquivo remessa %1 gerado com %2 título(s), remessa nº %3.")
                    .arg(destino)
                    .arg(r.titulos.size())
                    .arg(r.numeroRemessa);
    if (!deixados.isEmpty())
        nota << QStringLiteral("Os títulos %1 já foram enviados em outra remessa e ficaram fora do arquivo.")
                    .arg(listaTitulos(deixados));
    return comum::Resultado::sucesso(nota.join(QLatin1Char(' ')));
}

} // namespace cobranca
