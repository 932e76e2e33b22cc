<?php
// An rpc/encoded SOAP 1.1 service without a WSDL, and a few answers that are no SOAP at all.
class Calls {
    public function echoText($text) { return $text; }
    public function add($a, $b) { return $a + $b; }
    public function typeOf($value) { return gettype($value); }
    public function divide($a, $b) {
        if ($b == 0)
            throw new SoapFault('Server', 'Division by zero', 'urn:divider');
        return intdiv($a, $b);
    }
    public function notify($text) {}
}

function answer(int $status, string $type, string $body) {
    http_response_code($status);
    header("Content-Type: $type");
    echo $body;
    exit;
}

function envelope(string $value): string {
    return '<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">'
        . '<SOAP-ENV:Body><ns1:seenResponse xmlns:ns1="urn:corvane:test"><return>' . htmlspecialchars($value)
        . '</return></ns1:seenResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>';
}

switch (parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH)) {
case '/moved':
    http_response_code(307);
    header('Location: http://127.0.0.1:' . intval($_GET['to']) . '/seen');
    exit;
case '/seen':
    answer(200, 'text/xml', envelope(getallheaders()['Authorization'] ?? 'none'));
case '/html':
    answer(500, 'text/html', '<html><body><h1>Internal Server Error</h1></body></html>');
case '/xml':
    answer(500, 'text/xml', '<?xml version="1.0"?><error><reason>Out of service</reason></error>');
case '/cut':
    answer(200, 'text/xml; charset=utf-8', '<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV='
        . '"http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><ns1:addResponse xmlns:ns1="urn:corvane:test">');
}
$server = new SoapServer(null, ['uri' => 'urn:corvane:test']);
$server->setClass('Calls');
$server->handle();
