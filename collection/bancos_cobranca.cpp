#include "collection/bancos_cobranca.h"

#include "collection/registro_cnab.h"

#include <QRegularExpression>

namespace cobranca {

namespace {

// The bank's account facts, as the treasury's register has them.
tesouraria::BancoConta contaDoBanco(const char* numero)
{
    const tesouraria::BancoConta* b = tesouraria::gfBancoConta(QLatin1String(numero));
    return b ? *b : tesouraria::BancoConta{.numero = QLatin1String(numero)};
}

bool soDigitosBanco(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

// ---- 341, Itaú ----

QString digitoNossoNumeroItau(const QString& carteira, const QString& agencia, const QString& conta,
                              const QString& nossoNumero)
{
    const QString base = agencia + conta + carteira + nossoNumero;
    return soDigitosBanco(base) ? QString::number(gfModulo10(base)) : QString();
}

QString campoLivreItau(const CamposCodigo& c)
{
    return c.carteira + c.nossoNumero + c.digitoNossoNumero + c.agencia + c.conta + c.digitoConta
           + QStringLiteral("000");
}

QString agenciaCedenteItau(const QString& agencia, const QString&, const QString& conta, const QString& digitoConta)
{
    return agencia + QLatin1Char('/') + conta + QLatin1Char('-') + digitoConta;
}

QString cabecalhoRemessaItau(const RemessaCnab& r, int seq, QString& erro)
{
    RegistroCnab h('0');
    cabecalhoComumCnab(r, h);
    h.numero(27, 30, r.conta.agencia, QStringLiteral("Agência"));
    h.numero(31, 32, QStringLiteral("00"));
    h.numero(33, 37, r.conta.conta, QStringLiteral("Conta"));
    h.numero(38, 38, r.conta.digitoConta, QStringLiteral("Dígito da Conta"));
    h.numero(77, 79, QStringLiteral("341"));
    h.texto(80, 94, QStringLiteral("BANCO ITAU SA"));
    return h.fechar(seq, erro);
}

QStringList detalhesRemessaItau(const RemessaCnab& r, const TituloCnab& t, int seq, QString& erro)
{
    RegistroCnab d('1');
    d.numero(2, 3, QStringLiteral("02"));
    d.numero(4, 17, r.conta.cnpjEmpresa, QStringLiteral("CNPJ da Empresa"));
    d.numero(18, 21, r.conta.agencia, QStringLiteral("Agência"));
    d.numero(22, 23, QStringLiteral("00"));
    d.numero(24, 28, r.conta.conta, QStringLiteral("Conta"));
    d.numero(29, 29, r.conta.digitoConta, QStringLiteral("Dígito da Conta"));
    d.numero(34, 37, QStringLiteral("0000"));
    d.texto(38, 62, QString::number(t.lancamentoID));
    d.numero(63, 70, t.nossoNumero, QStringLiteral("Nosso Número"));
    d.numero(71, 83, QStringLiteral("0"));
    d.numero(84, 86, t.carteira, QStringLiteral("Carteira"));
    d.texto(108, 108, QStringLiteral("I"));
    d.numero(109, 110, QStringLiteral("01"));
    d.texto(111, 120, QString::number(t.lancamentoID));
    d.data(121, 126, t.vencimento);
    d.numero(127, 139, t.centavos, QStringLiteral("Valor do Título"));
    d.numero(140, 142, QStringLiteral("341"));
    d.numero(143, 147, QStringLiteral("0"));
    d.numero(148, 149, QStringLiteral("01"));
    d.texto(150, 150, t.aceite ? QStringLiteral("A") : QStringLiteral("N"));
    d.data(151, 156, t.emissao);
    d.numero(157, 158, r.instrucao1, QStringLiteral("Código Instrução 1"));
    d.numero(159, 160, r.instrucao2, QStringLiteral("Código Instrução 2"));
    d.numero(161, 173, t.jurosDiaCentavos, QStringLiteral("Juros ao Dia"));
    d.numero(174, 179, QStringLiteral("0"));
    d.numero(180, 218, QStringLiteral("0"));
    d.numero(219, 220, codigoInscricaoCnab(t.tipoPessoa));
    d.numero(221, 234, t.documento, QStringLiteral("CPF/CNPJ do Sacado"));
    d.texto(235, 264, t.sacado);
    d.texto(275, 314, enderecoCnab(t, 40, false, d));
    d.texto(315, 326, t.bairro);
    d.numero(327, 334, t.cep, QStringLiteral("CEP"));
    d.texto(335, 349, t.cidade);
    d.texto(350, 351, t.uf);
    d.numero(386, 391, QStringLiteral("0"));
    d.numero(392, 393, QStringLiteral("0"));
    QStringList l{d.fechar(seq, erro)};
    if (t.taxaMulta > 0) {
        // The fine travels in the bank's optional record 2, as a percentage from the day after the due date.
        RegistroCnab m('2');
        m.numero(2, 2, QStringLiteral("2"));
        m.data(3, 10, t.vencimento.addDays(1));
        m.numero(11, 23, taxaEmCentesimosCnab(t.taxaMulta), QStringLiteral("Multa (%)"));
        l << m.fechar(seq + 1, erro);
    }
    return l;
}

const BancoCobranca kItau{contaDoBanco("341"),
                          {
                              .digito = QStringLiteral("7"),
                              .carteiras = {QStringLiteral("175"), QStringLiteral("109")},
                              .larguraNossoNumero = 8,
                              .digitoContaNoCodigo = true,
                              .aceiteSim = QStringLiteral("S"),
                              .aceiteNao = QStringLiteral("N"),
                              .digitoNossoNumero = digitoNossoNumeroItau,
                              .campoLivre = campoLivreItau,
                              .agenciaCedente = agenciaCedenteItau,
                              .larguraAgenciaRemessa = 4,
                              .cabecalhoRemessa = cabecalhoRemessaItau,
                              .detalhesRemessa = detalhesRemessaItau,
                          }};

// ---- 237, Bradesco ----

// Weights 2 to 7 from the rightmost digit over portfolio and number; remainder 1 gives "P".
QString digitoNossoNumeroBradesco(const QString& carteira, const QString&, const QString&, const QString& nossoNumero)
{
    const QString base = carteira + nossoNumero;
    if (!soDigitosBanco(base)) return {};
    int soma = 0;
    int peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base.at(i).digitValue() * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    if (resto == 0) return QStringLiteral("0");
    if (resto == 1) return QStringLiteral("P");
    return QString::number(11 - resto);
}

QString campoLivreBradesco(const CamposCodigo& c)
{
    return c.agencia + c.carteira + c.nossoNumero + c.conta + QStringLiteral("0");
}

QString agenciaCedenteBradesco(const QString& agencia, const QString& digitoAgencia, const QString& conta,
                               const QString& digitoConta)
{
    return agencia + QLatin1Char('-') + digitoAgencia + QStringLiteral(" / ") + conta + QLatin1Char('-') + digitoConta;
}

QString cabecalhoRemessaBradesco(const RemessaCnab& r, int seq, QString& erro)
{
    RegistroCnab h('0');
    cabecalhoComumCnab(r, h);
    h.numero(27, 46, r.conta.codigoEmpresa, QStringLiteral("Cód. Empresa no Banco"));
    h.numero(77, 79, QStringLiteral("237"));
    h.texto(80, 94, QStringLiteral("BRADESCO"));
    h.texto(109, 110, QStringLiteral("MX"));
    h.numero(111, 117, qint64(r.numeroRemessa), QStringLiteral("Número da Remessa"));
    return h.fechar(seq, erro);
}

QStringList detalhesRemessaBradesco(const RemessaCnab& r, const TituloCnab& t, int seq, QString& erro)
{
    RegistroCnab d('1');
    d.numero(2, 20, QStringLiteral("0"));
    d.numero(21, 21, QStringLiteral("0"));
    d.numero(22, 24, t.carteira, QStringLiteral("Carteira"));
    d.numero(25, 29, r.conta.agencia, QStringLiteral("Agência"));
    d.numero(30, 36, r.conta.conta, QStringLiteral("Conta"));
    d.numero(37, 37, r.conta.digitoConta, QStringLiteral("Dígito da Conta"));
    d.texto(38, 62, QString::number(t.lancamentoID));
    d.numero(63, 65, QStringLiteral("000"));
    d.numero(66, 66, t.taxaMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"));
    d.numero(67, 70, taxaEmCentesimosCnab(t.taxaMulta), QStringLiteral("Multa (%)"));
    d.numero(71, 81, t.nossoNumero, QStringLiteral("Nosso Número"));
    d.texto(82, 82, t.digitoNossoNumero);
    d.numero(83, 92, QStringLiteral("0"));
    d.numero(93, 93, QStringLiteral("2")); // the company prints the slip
    d.texto(94, 94, QStringLiteral("N"));
    d.numero(106, 106, QStringLiteral("2"));
    d.numero(109, 110, QStringLiteral("01"));
    d.texto(111, 120, QString::number(t.lancamentoID));
    d.data(121, 126, t.vencimento);
    d.numero(127, 139, t.centavos, QStringLiteral("Valor do Título"));
    d.numero(140, 147, QStringLiteral("0"));
    d.numero(148, 149, QStringLiteral("01"));
    d.texto(150, 150, QStringLiteral("N"));
    d.data(151, 156, t.emissao);
    d.numero(157, 158, r.instrucao1, QStringLiteral("Código Instrução 1"));
    d.numero(159, 160, r.instrucao2, QStringLiteral("Código Instrução 2"));
    d.numero(161, 173, t.jurosDiaCentavos, QStringLiteral("Juros ao Dia"));
    d.numero(174, 218, QStringLiteral("0"));
    d.numero(219, 220, codigoInscricaoCnab(t.tipoPessoa));
    d.numero(221, 234, t.documento, QStringLiteral("CPF/CNPJ do Sacado"));
    d.texto(235, 274, t.sacado);
    d.texto(275, 314, enderecoCnab(t, 40, true, d));
    d.numero(327, 334, t.cep, QStringLiteral("CEP"));
    return {d.fechar(seq, erro)};
}

const BancoCobranca kBradesco{contaDoBanco("237"),
                              {
                                  .digito = QStringLiteral("2"),
                                  .carteiras = {QStringLiteral("09")},
                                  .larguraNossoNumero = 11,
                                  .digitoContaNoCodigo = false,
                                  .aceiteSim = QStringLiteral("Sim"),
                                  .aceiteNao = QStringLiteral("Não"),
                                  .digitoNossoNumero = digitoNossoNumeroBradesco,
                                  .campoLivre = campoLivreBradesco,
                                  .agenciaCedente = agenciaCedenteBradesco,
                                  .larguraAgenciaRemessa = 5,
                                  .cabecalhoRemessa = cabecalhoRemessaBradesco,
                                  .detalhesRemessa = detalhesRemessaBradesco,
                              }};

const BancoCobranca* const kBancos[] = {&kItau, &kBradesco};

} // namespace

const BancoCobranca* gfBancoCobranca(const QString& psNumero)
{
    for (const BancoCobranca* b : kBancos)
        if (b->numero == psNumero) return b;
    return nullptr;
}

std::span<const BancoCobranca* const> gfBancosCobranca() { return kBancos; }

QString gfNumerosBancosComRemessa()
{
    QStringList l;
    for (const BancoCobranca* b : kBancos)
        if (b->temRemessa()) l << b->numero;
    const QString ultimo = l.isEmpty() ? QString() : l.takeLast();
    return l.isEmpty() ? ultimo : l.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

} // namespace cobranca
