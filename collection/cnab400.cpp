#include "collection/cnab400.h"

#include "collection/codigos_boleto.h"
#include "common/documentos.h"

#include <functional>

namespace cobranca {

namespace {

// One 400-character record, its fields placed by their first and last positions (1-based).
class RegistroCnab {
public:
    explicit RegistroCnab(char tipo) : texto_(kTamanhoRegistroCnab, QLatin1Char(' ')) { texto_[0] = QLatin1Char(tipo); }
    // Right-aligned and zero-filled; the rightmost digits when longer.
    void numero(int ini, int fim, const QString& digitos)
    {
        const int n = fim - ini + 1;
        texto_.replace(ini - 1, n, digitos.right(n).rightJustified(n, QLatin1Char('0')));
    }
    void numero(int ini, int fim, qint64 valor) { numero(ini, fim, QString::number(valor)); }
    // Left-aligned and blank-filled, cut at the field's size.
    void texto(int ini, int fim, const QString& s)
    {
        const int n = fim - ini + 1;
        texto_.replace(ini - 1, n, gfTextoCnab(s).left(n).leftJustified(n, QLatin1Char(' ')));
    }
    void data(int ini, int fim, const QDate& d)
    {
        texto_.replace(ini - 1, fim - ini + 1,
                       d.toString(fim - ini + 1 == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy")));
    }
    QString fechar(int sequencia)
    {
        numero(395, 400, sequencia);
        return texto_;
    }

private:
    QString texto_;
};

QString codigoInscricao(int tipoPessoa) { return tipoPessoa == 1 ? QStringLiteral("01") : QStringLiteral("02"); }

qint64 taxaEmCentesimos(double taxa) { return gfCentavos(taxa); }

// What a bank's layout writes; the record lists start at sequence 1 and run on.
struct LeiauteBanco {
    const char* banco;
    QStringList carteiras;
    std::function<QString(const RemessaCnab&, int)> cabecalho;
    std::function<QStringList(const RemessaCnab&, const TituloCnab&, int)> detalhes;
};

void cabecalhoComum(const RemessaCnab& r, RegistroCnab& h)
{
    h.numero(2, 2, QStringLiteral("1"));
    h.texto(3, 9, QStringLiteral("REMESSA"));
    h.numero(10, 11, QStringLiteral("01"));
    h.texto(12, 26, QStringLiteral("COBRANCA"));
    h.texto(47, 76, r.conta.nomeEmpresa);
    h.data(95, 100, r.gravacao);
}

QString cabecalhoItau(const RemessaCnab& r, int seq)
{
    RegistroCnab h('0');
    cabecalhoComum(r, h);
    h.numero(27, 30, r.conta.agencia);
    h.numero(31, 32, QStringLiteral("00"));
    h.numero(33, 37, r.conta.conta);
    h.numero(38, 38, r.conta.digitoConta);
    h.numero(77, 79, QStringLiteral("341"));
    h.texto(80, 94, QStringLiteral("BANCO ITAU SA"));
    return h.fechar(seq);
}

QStringList detalhesItau(const RemessaCnab& r, const TituloCnab& t, int seq)
{
    RegistroCnab d('1');
    d.numero(2, 3, QStringLiteral("02"));
    d.numero(4, 17, r.conta.cnpjEmpresa);
    d.numero(18, 21, r.conta.agencia);
    d.numero(22, 23, QStringLiteral("00"));
    d.numero(24, 28, r.conta.conta);
    d.numero(29, 29, r.conta.digitoConta);
    d.numero(34, 37, QStringLiteral("0000"));
    d.texto(38, 62, QString::number(t.lancamentoID));
    d.numero(63, 70, t.nossoNumero);
    d.numero(71, 83, QStringLiteral("0"));
    d.numero(84, 86, t.carteira);
    d.texto(108, 108, QStringLiteral("I"));
    d.numero(109, 110, QStringLiteral("01"));
    d.texto(111, 120, QString::number(t.lancamentoID));
    d.data(121, 126, t.vencimento);
    d.numero(127, 139, t.centavos);
    d.numero(140, 142, QStringLiteral("341"));
    d.numero(143, 147, QStringLiteral("0"));
    d.numero(148, 149, QStringLiteral("01"));
    d.texto(150, 150, t.aceite ? QStringLiteral("A") : QStringLiteral("N"));
    d.data(151, 156, t.emissao);
    d.numero(157, 158, r.instrucao1);
    d.numero(159, 160, r.instrucao2);
    d.numero(161, 173, t.jurosDiaCentavos);
    d.numero(174, 179, QStringLiteral("0"));
    d.numero(180, 218, QStringLiteral("0"));
    d.numero(219, 220, codigoInscricao(t.tipoPessoa));
    d.numero(221, 234, t.documento);
    d.texto(235, 264, t.sacado);
    d.texto(275, 314, t.logradouro);
    d.texto(315, 326, t.bairro);
    d.numero(327, 334, t.cep);
    d.texto(335, 349, t.cidade);
    d.texto(350, 351, t.uf);
    d.numero(386, 391, QStringLiteral("0"));
    d.numero(392, 393, QStringLiteral("0"));
    QStringList l{d.fechar(seq)};
    if (t.taxaMulta > 0) {
        // The fine travels in the bank's optional record 2, as a percentage from the day after the due date.
        RegistroCnab m('2');
        m.numero(2, 2, QStringLiteral("2"));
        m.data(3, 10, t.vencimento.addDays(1));
        m.numero(11, 23, taxaEmCentesimos(t.taxaMulta));
        l << m.fechar(seq + 1);
    }
    return l;
}

QString cabecalhoBradesco(const RemessaCnab& r, int seq)
{
    RegistroCnab h('0');
    cabecalhoComum(r, h);
    h.numero(27, 46, r.conta.codigoEmpresa);
    h.numero(77, 79, QStringLiteral("237"));
    h.texto(80, 94, QStringLiteral("BRADESCO"));
    h.texto(109, 110, QStringLiteral("MX"));
    h.numero(111, 117, qint64(r.numeroRemessa));
    return h.fechar(seq);
}

QStringList detalhesBradesco(const RemessaCnab& r, const TituloCnab& t, int seq)
{
    RegistroCnab d('1');
    d.numero(2, 20, QStringLiteral("0"));
    d.numero(21, 21, QStringLiteral("0"));
    d.numero(22, 24, t.carteira);
    d.numero(25, 29, r.conta.agencia);
    d.numero(30, 36, r.conta.conta);
    d.numero(37, 37, r.conta.digitoConta);
    d.texto(38, 62, QString::number(t.lancamentoID));
    d.numero(63, 65, QStringLiteral("000"));
    d.numero(66, 66, t.taxaMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"));
    d.numero(67, 70, taxaEmCentesimos(t.taxaMulta));
    d.numero(71, 81, t.nossoNumero);
    d.texto(82, 82, t.digitoNossoNumero);
    d.numero(83, 92, QStringLiteral("0"));
    d.numero(93, 93, QStringLiteral("2")); // the company prints the slip
    d.texto(94, 94, QStringLiteral("N"));
    d.numero(106, 106, QStringLiteral("2"));
    d.numero(109, 110, QStringLiteral("01"));
    d.texto(111, 120, QString::number(t.lancamentoID));
    d.data(121, 126, t.vencimento);
    d.numero(127, 139, t.centavos);
    d.numero(140, 147, QStringLiteral("0"));
    d.numero(148, 149, QStringLiteral("01"));
    d.texto(150, 150, QStringLiteral("N"));
    d.data(151, 156, t.emissao);
    d.numero(157, 158, r.instrucao1);
    d.numero(159, 160, r.instrucao2);
    d.numero(161, 173, t.jurosDiaCentavos);
    d.numero(174, 218, QStringLiteral("0"));
    d.numero(219, 220, codigoInscricao(t.tipoPessoa));
    d.numero(221, 234, t.documento);
    d.texto(235, 274, t.sacado);
    d.texto(275, 314, t.logradouro + QStringLiteral(" ") + t.bairro);
    d.numero(327, 334, t.cep);
    return {d.fechar(seq)};
}

const QList<LeiauteBanco>& leiautes()
{
    static const QList<LeiauteBanco> l{
        {"341", {QStringLiteral("109"), QStringLiteral("175")}, cabecalhoItau, detalhesItau},
        {"237", {QStringLiteral("09")}, cabecalhoBradesco, detalhesBradesco},
    };
    return l;
}

const LeiauteBanco* leiauteDe(const QString& banco)
{
    for (const LeiauteBanco& l : leiautes())
        if (banco == QLatin1String(l.banco)) return &l;
    return nullptr;
}

bool soDigitos(const QString& s, int minimo, int maximo)
{
    if (s.size() < minimo || s.size() > maximo) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace

bool gfBancoComRemessa(const QString& psBanco) { return leiauteDe(psBanco) != nullptr; }

QStringList gfCarteirasRemessa(const QString& psBanco)
{
    const LeiauteBanco* l = leiauteDe(psBanco);
    return l ? l->carteiras : QStringList();
}

QString gfTextoCnab(const QString& psTexto)
{
    QString s;
    for (QChar c : psTexto.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const ushort u = c.unicode();
        s += (u >= 0x20 && u < 0x7F) ? c.toUpper() : QLatin1Char(' ');
    }
    return s;
}

QString gfConsistirTituloCnab(const QString& psBanco, const TituloCnab& t)
{
    const QString nome = QStringLiteral("Título %1 (%2): ").arg(t.lancamentoID).arg(t.sacado.trimmed());
    const int tamanhoNosso = psBanco == kBancoBradesco ? 11 : 8;
    QString motivo;
    if (!gfCarteirasRemessa(psBanco).contains(t.carteira))
        motivo = QStringLiteral("a carteira \"%1\" não é do banco %2.").arg(t.carteira, psBanco);
    else if (!soDigitos(t.nossoNumero, 1, tamanhoNosso) || t.digitoNossoNumero.isEmpty())
        motivo = QStringLiteral("o Nosso Número não foi emitido.");
    else if (t.centavos <= 0)
        motivo = QStringLiteral("o valor deve ser maior do que zero.");
    else if (!t.vencimento.isValid() || !t.emissao.isValid())
        motivo = QStringLiteral("falta a data de vencimento ou de emissão.");
    else if (t.tipoPessoa != 1 && t.tipoPessoa != 2)
        motivo = QStringLiteral("o tipo de pessoa do sacado não é conhecido.");
    else if (t.documento.size() != (t.tipoPessoa == 1 ? 11 : 14) || !gfValidarCpfCnpj(t.documento))
        motivo = QStringLiteral("o CPF/CNPJ do sacado não é válido.");
    else if (t.sacado.trimmed().isEmpty() || t.logradouro.trimmed().isEmpty() || t.bairro.trimmed().isEmpty()
             || t.cidade.trimmed().isEmpty() || t.uf.trimmed().size() != 2 || !soDigitos(t.cep, 8, 8))
        motivo = QStringLiteral("o endereço de cobrança do sacado está incompleto.");
    return motivo.isEmpty() ? QString() : nome + motivo;
}

ArquivoCnab gfMontarRemessaCnab400(const RemessaCnab& r)
{
    ArquivoCnab a;
    const LeiauteBanco* l = leiauteDe(r.conta.banco);
    if (!l) {
        a.erro = QStringLiteral("O banco %1 não tem arquivo remessa: só os bancos 341 e 237.").arg(r.conta.banco);
        return a;
    }
    if (r.titulos.isEmpty()) {
        a.erro = QStringLiteral("Nenhum título para o arquivo remessa.");
        return a;
    }
    if (!soDigitos(r.instrucao1, 1, 2) || !soDigitos(r.instrucao2, 1, 2)) {
        a.erro = QStringLiteral("Os códigos de instrução devem ter até 2 dígitos.");
        return a;
    }
    for (const TituloCnab& t : r.titulos) {
        a.erro = gfConsistirTituloCnab(r.conta.banco, t);
        if (!a.erro.isEmpty()) return a;
    }
    QStringList registros{l->cabecalho(r, 1)};
    for (const TituloCnab& t : r.titulos) registros << l->detalhes(r, t, int(registros.size()) + 1);
    RegistroCnab trailer('9');
    registros << trailer.fechar(int(registros.size()) + 1);
    for (const QString& s : registros) a.conteudo += s.toLatin1() + "\r\n";
    return a;
}

} // namespace cobranca
