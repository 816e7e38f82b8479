#include "collection/emissao_boletos.h"

#include "calc/consultas.h"
#include "calc/leitores_documento.h"
#include "collection/carteiras.h"
#include "collection/codigos_boleto.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/versao.h"
#include "parties/valores_parametro.h"
#include "platform/db/recordset.h"

#include <QSet>

namespace cobranca {

namespace {

using pessoas::textoOuNulo;

QString larguraFixa(const QString& s, int largura) { return s.left(largura).leftJustified(largura, QLatin1Char(' ')); }

QString textoDe(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString dataBoleto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Every number recorded for the portfolio, as numbers.
QSet<qint64> numerosGravados(long carteiraID)
{
    QSet<qint64> s;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT NossoNumero FROM Lancamento WHERE CarteiraCobrancaID = ? "
                                                      "AND NossoNumero IS NOT NULL"),
                                       {qlonglong(carteiraID)});
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const qint64 n = rs.campo(0).toString().trimmed().toLongLong(&ok);
        if (ok) s.insert(n);
    }
    return s;
}

void lerSacado(long pessoaID, ConteudoBoleto& b, QStringList& avisos)
{
    db::Recordset p =
        calc::consultar(QStringLiteral("SELECT Nome, TipoPessoaID, CpfCnpj FROM Pessoa WHERE PessoaID = ?"),
                        {qlonglong(pessoaID)});
    if (p.eof()) return;
    const int tipo = p.campo(1).toInt();
    b.sacado = p.campo(0).toString().left(65);
    b.documentoSacado = (tipo == 2 ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: "))
                        + gfFormatarCpfCnpj(p.campo(2).toString(), tipo);
    db::Recordset e = calc::consultar(
        QStringLiteral("SELECT E.Logradouro, E.Numero, E.Complemento, E.Cep, B.Descricao, C.Descricao, U.UF FROM "
                       "((PessoaEndereco E LEFT JOIN Bairro B ON B.BairroID = E.BairroID) LEFT JOIN Cidade C ON "
                       "C.CidadeID = B.CidadeID) LEFT JOIN Estado U ON U.EstadoID = C.EstadoID WHERE E.PessoaID = ? "
                       "AND E.TipoEnderecoID = 3"),
        {qlonglong(pessoaID)});
    if (e.eof()) {
        // The slip keeps the payer's name and document and leaves the address blank.
        avisos << b.sacado + QStringLiteral(": ") + kSemEnderecoCobranca;
        return;
    }
    b.endereco = textoDe(e.campo(0)) + QStringLiteral(", ") + textoDe(e.campo(1));
    if (!e.campo(2).isNull()) b.endereco += QStringLiteral(" - ") + textoDe(e.campo(2));
    b.endereco += QStringLiteral(" - ") + textoDe(e.campo(4));
    b.cidade = textoDe(e.campo(5)) + QStringLiteral(" / ") + textoDe(e.campo(6));
    const QString cep = textoDe(e.campo(3)).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    b.cep = cep.size() == 8 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

QString rodapeBoleto()
{
    long versao = 0;
    gfVerificarVersaoBD(versao);
    return QStringLiteral("Emitido por: Vantorel ") + gsTituloSistema + QStringLiteral(" ") + gfTextoVersao(versao);
}

} // namespace

QList<TituloBoleto> gfListarTitulosBoleto()
{
    QList<TituloBoleto> l;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT L.LancamentoID, L.TransacaoID, L.ValorOriginal, P.Nome, L.DataVencimento, "
                            "L.NumeroParcela FROM Lancamento L INNER JOIN Pessoa P ON P.PessoaID = L.PessoaID WHERE "
                            "L.DataImpressao IS NULL AND L.SensoLancamentoID = 1 AND L.TipoLancamentoID = 3 AND "
                            "L.SituacaoID IN (3, 5) AND L.TipoContaAcerto IS NULL AND L.UnidadeOperacionalID = ? "
                            "ORDER BY P.Nome, L.DataVencimento"),
                        {qlonglong(calc::unidadeAtual())});
    for (; !rs.eof(); rs.moveNext()) {
        TituloBoleto t;
        t.lancamentoID = long(rs.campo(0).toLongLong());
        const long transacao = long(rs.campo(1).toLongLong());
        QString nota;
        if (transacao > 0) {
            QDate emissao, entrada;
            bool cancelada = false;
            long motivo = 0;
            nota = gfPegarDadosNotaFiscal(transacao, emissao, entrada, cancelada, motivo).trimmed();
        }
        t.numeroNota = nota.isEmpty() ? QStringLiteral("  s/n ") : nota;
        t.valor = rs.campo(2).toDouble();
        t.cliente = rs.campo(3).toString();
        t.vencimento = rs.campo(4).toDate();
        t.parcela = textoDe(rs.campo(5));
        l << t;
    }
    return l;
}

QString gfLinhaTituloBoleto(const TituloBoleto& t)
{
    return larguraFixa(t.numeroNota, 12) + larguraFixa(t.cliente, 43) + larguraFixa(dataBoleto(t.vencimento), 16)
           + larguraFixa(t.parcela, 4) + larguraFixa(gfFormatarValor(t.valor).rightJustified(18), 30);
}

qint64 gfProximoNossoNumero(long plCarteiraID)
{
    const QSet<qint64> s = numerosGravados(plCarteiraID);
    qint64 maior = 0;
    for (qint64 n : s) maior = std::max(maior, n);
    return maior + 1;
}

QString gfFormatarNossoNumero(qint64 plNumero, const QString& psMascara)
{
    return QString::number(plNumero).rightJustified(int(psMascara.size()), QLatin1Char('0'));
}

EmissaoBoletos gfPrepararBoletos(const PedidoBoletos& p)
{
    EmissaoBoletos e;
    e.carteiraID = p.carteiraID;
    bool numeroOk = false;
    qint64 numero = p.primeiroNumero.trimmed().toLongLong(&numeroOk);
    const std::optional<QString> mascara = gfPegarFormatacaoNossoNumero(p.bancoID, p.carteiraID, &e.erro);
    if (!mascara) return e;
    e.mascara = *mascara;
    if (!numeroOk || numero < 1) {
        e.erro = QStringLiteral("O Nosso Número deve ser um número.");
        return e;
    }
    e.proximoNumero = numero;
    const NumeroBanco banco = *gfPegarNumeroBanco(p.bancoID);
    const DadosAgencia conta = gfPegarDadosAgencia(p.contaID);
    const std::optional<DadosCarteira> carteira = gfPegarDadosCarteiraCobranca(banco.numero, p.carteiraID, &e.erro);
    if (!carteira) return e;

    ConteudoBoleto base;
    base.banco = banco.numero;
    base.codigoBanco = banco.numero + QLatin1Char('-') + banco.digito;
    base.agenciaCodigo =
        gfAgenciaCedente(banco.numero, conta.agencia, conta.digitoAgencia, conta.numero, conta.digitoConta);
    base.localPagamento = carteira->localPagamento;
    base.especie = carteira->especieDocumento;
    base.aceite = carteira->aceite;
    base.processamento = dataBoleto(gdtDataTrabalho);
    base.carteira = carteira->codigo;
    base.instrucoes = carteira->observacoes;
    db::Recordset ced = calc::consultar(QStringLiteral("SELECT Nome, CpfCnpj FROM Pessoa WHERE PessoaID = ?"),
                                        {qlonglong(calc::unidadeAtual())});
    if (!ced.eof()) {
        base.cedente = ced.campo(0).toString();
        base.documentoCedente = QStringLiteral("CNPJ: ") + gfFormatarCpfCnpj(ced.campo(1).toString(), 2);
    }
    base.rodape = rodapeBoleto();

    for (long titulo : p.titulos) {
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT PessoaID, NotaFiscalID, ValorOriginal, DataVencimento, "
                                           "DataEmissao FROM Lancamento WHERE LancamentoID = ?"),
                            {qlonglong(titulo)});
        if (rs.eof()) {
            e.erro = QStringLiteral("O lançamento %1 não foi encontrado.").arg(titulo);
            return e;
        }
        ConteudoBoleto b = base;
        b.lancamentoID = titulo;
        b.pessoaID = long(rs.campo(0).toLongLong());
        const long notaID = long(rs.campo(1).toLongLong());
        const double valor = rs.campo(2).toDouble();
        const QDate vencimento = rs.campo(3).toDate();
        b.vencimento = dataBoleto(vencimento);
        b.emissao = dataBoleto(rs.campo(4).toDate());
        b.valor = gfFormatarValor(valor);
        b.numeroDocumento = QString::number(titulo);
        if (notaID > 0) {
            db::Recordset nf =
                calc::consultar(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE NotaFiscalID = ?"),
                                {qlonglong(notaID)});
            if (!nf.eof()) b.numeroDocumento += QLatin1Char('/') + nf.campo(0).toString().trimmed();
        }
        lerSacado(b.pessoaID, b, e.avisos);
        b.mensagens = p.mensagensGerais.mid(0, 7);
        while (b.mensagens.size() < 7) b.mensagens << QString();
        QStringList proprias = p.mensagensTitulo.value(titulo).mid(0, 7);
        while (proprias.size() < 7) proprias << QString();
        b.mensagens << proprias;
        if (carteira->diasRecebimento > 0)
            b.limite = QStringLiteral("Não receber após ") + dataBoleto(vencimento.addDays(carteira->diasRecebimento))
                       + QLatin1Char('.');
        if (carteira->taxaMulta > 0)
            b.multa = QStringLiteral("Cobrar multa de R$ ") + gfFormatarValor(valor * carteira->taxaMulta / 100)
                      + QLatin1Char('.');
        if (carteira->taxaJurosDia > 0)
            b.juros = QStringLiteral("Cobrar juros de R$ ") + gfFormatarValor(valor * carteira->taxaJurosDia / 100)
                      + QStringLiteral(" ao dia.");

        DadosCodigoBoleto d;
        d.banco = banco.numero;
        d.carteira = carteira->codigo;
        d.agencia = conta.agencia;
        d.digitoAgencia = conta.digitoAgencia;
        d.conta = conta.numero;
        d.digitoConta = conta.digitoConta;
        d.nossoNumero = gfFormatarNossoNumero(numero, e.mascara);
        d.centavos = gfCentavos(valor);
        d.vencimento = vencimento;
        const CodigosBoleto c = gfMontarCodigoBarras(d);
        if (!c.ok()) {
            e.erro = c.erro;
            return e;
        }
        b.nossoNumero = d.nossoNumero;
        b.textoNossoNumero = c.textoNossoNumero;
        b.linhaDigitavel = c.linhaDigitavel;
        b.codigoBarras = c.codigoBarras;
        e.boletos << b;
        e.proximoNumero = ++numero;
    }
    return e;
}

comum::Resultado gfGravarBoletos(const EmissaoBoletos& e, qint16 piPermissao,
                                 const std::function<void(int)>& pfAposReler)
{
    if (e.boletos.isEmpty()) return comum::Resultado::sucesso();
    comum::Resultado r;
    for (int tentativa = 1; tentativa <= kTentativasGravacaoBoletos; ++tentativa) {
        bool perdeuCorrida = false;
        r = comum::gravarEmTransacao([&]() -> comum::Resultado {
            const QSet<qint64> gravados = numerosGravados(e.carteiraID);
            for (const ConteudoBoleto& b : e.boletos) {
                if (gravados.contains(b.nossoNumero.toLongLong()))
                    return comum::Resultado::emCaixa(
                        QStringLiteral("O Nosso Número %1 já foi gravado por outra estação. Nada foi gravado: emita "
                                       "estes boletos novamente.")
                            .arg(b.nossoNumero),
                        comum::Caixa::Aviso);
                db::Recordset rs =
                    calc::consultar(QStringLiteral("SELECT DataImpressao FROM Lancamento WHERE LancamentoID = ?"),
                                    {qlonglong(b.lancamentoID)});
                if (rs.eof() || !rs.campo(0).isNull())
                    return comum::Resultado::emCaixa(QStringLiteral(
                                                         "O boleto do lançamento %1 já foi gravado por outra "
                                                         "estação. Nada foi gravado.")
                                                         .arg(b.lancamentoID),
                                                     comum::Caixa::Aviso);
            }
            if (pfAposReler) pfAposReler(tentativa);
            for (const ConteudoBoleto& b : e.boletos) {
                const qlonglong id = b.lancamentoID;
                int s = gfExecutarSQL(QStringLiteral("DELETE FROM MensagemBoleto WHERE LancamentoID = ?"), piPermissao,
                                      false, {id});
                if (s == kSqlExecutado) {
                    QString colunas = QStringLiteral("LancamentoID");
                    QString marcas = QStringLiteral("?");
                    QVariantList v{id};
                    const QStringList observacoes = QStringList{b.limite, b.multa, b.juros} + b.instrucoes.mid(0, 6);
                    for (int i = 0; i < 9; ++i) {
                        colunas += QStringLiteral(", Observacao%1").arg(i + 1);
                        marcas += QStringLiteral(", ?");
                        v << textoOuNulo(observacoes.value(i));
                    }
                    for (int i = 0; i < 14; ++i) {
                        colunas += QStringLiteral(", Mensagem%1").arg(i + 1);
                        marcas += QStringLiteral(", ?");
                        v << textoOuNulo(b.mensagens.value(i));
                    }
                    const QString insercao = QStringLiteral("INSERT INTO MensagemBoleto (%1) VALUES (%2)");
                    s = gfExecutarSQL(insercao.arg(colunas, marcas), piPermissao, false, v);
                }
                if (s == kSqlExecutado)
                    s = gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET CarteiraCobrancaID = ?, NumeroDocumento = "
                                                     "?, NossoNumero = ?, DataImpressao = ? WHERE LancamentoID = ?"),
                                      piPermissao, false,
                                      {qlonglong(e.carteiraID), b.textoNossoNumero.trimmed(), b.nossoNumero.trimmed(),
                                       pessoas::dataTrabalho(), id});
                if (s == kSqlChaveDuplicada) perdeuCorrida = true;
                if (s != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
            }
            return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
        });
        if (r.ok || !perdeuCorrida) return r;
    }
    return r;
}

} // namespace cobranca
